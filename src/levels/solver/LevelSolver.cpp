/*
 * Walks the move graph that the model supplies and sums up what play can lead to. Solve first
 * fills a position table by depth-first search from the start, then reads the dead-end count and a
 * shortest winning line out of that table, and last runs the seeded random play-outs. The loss
 * search and the play-outs use the model's moves alone, so they work without an earlier Solve.
 */
#include "levels/solver/LevelSolver.h"

#include <algorithm>
#include <deque>
#include <random>

namespace sk {

// Stores a position only after all its follow-ups, so it relies on moves never leading back to a
// position still being worked out. A position reached by two lines is worked out once.
const LevelSolver::Info& LevelSolver::Search(const SolverState& state) {
    if (auto it = _info.find(state); it != _info.end()) return it->second;
    Info info;
    // Past the limit a position is stored as not winning without looking at its moves, so it also
    // counts as a dead end in the report.
    if (_info.size() >= _limit) {
        _complete = false;
        return _info.emplace(state, info).first->second;
    }
    // Moves first (the reference may move as the table grows), then each move's follow-up.
    const std::vector<SolverStep> steps = _model.Moves(state);
    for (const SolverStep& step : steps) {
        bool win = false;
        bool withoutChest = false;
        int shortest = -1;
        int longest = -1;
        if (step.outcome == MoveOutcome::Won) {
            win = true;
            withoutChest = step.stand != SolverStep::Chest;
            shortest = longest = 1;
        } else if (step.outcome == MoveOutcome::Continue) {
            const Info next = Search(step.next);
            win = next.win;
            withoutChest = next.winWithoutChest && step.stand != SolverStep::Chest;
            if (win) {
                shortest = next.shortest + 1;
                longest = next.longest + 1;
            }
        }
        if (!win) continue;
        info.win = true;
        info.winWithoutChest = info.winWithoutChest || withoutChest;
        // Follow-ups that win in 2 to 4 and in 1 to 6 moves give 2 and 7 here. The shortest needs
        // the check for -1, which min would otherwise keep.
        info.shortest = info.shortest < 0 ? shortest : std::min(info.shortest, shortest);
        info.longest = std::max(info.longest, longest);
    }
    return _info.emplace(state, info).first->second;
}

SolverReport LevelSolver::Solve(const Options& options) {
    _limit = options.positionLimit;
    _complete = true;
    SolverReport report;
    const Info start = Search(_model.Start());
    report.winnableWithChest = start.win;
    report.winnableWithoutChest = start.winWithoutChest;
    report.shortestWin = start.shortest;
    report.longestWin = start.longest;
    report.positions = _info.size();
    for (const auto& [state, info] : _info)
        if (!info.win) ++report.deadEnds;

    // A shortest line: at each position a move that keeps the rest as short as it can be.
    SolverState state = _model.Start();
    // With a shortest win of 3, the walk looks for a follow-up at 2, then one at 1, then a move
    // that wins outright.
    for (int left = start.shortest; start.win && left > 0; --left) {
        bool moved = false;
        for (const SolverStep& step : _model.Moves(state)) {
            const bool fits = step.outcome == MoveOutcome::Won
                                  ? left == 1
                                  : step.outcome == MoveOutcome::Continue && _info.count(step.next) &&
                                        _info.at(step.next).win && _info.at(step.next).shortest == left - 1;
            if (!fits) continue;
            report.winningLine.push_back(step.stand);
            state = step.next;
            moved = true;
            break;
        }
        if (!moved) break;
    }

    // One generator hands each play-out its own seed, so the same options repeat the same
    // play-outs.
    std::mt19937 seeds(options.seed);
    for (int i = 0; i < options.playouts; ++i) {
        ++report.playouts;
        if (PlayOut(seeds()) == MoveOutcome::Won) ++report.playoutWins;
    }
    report.complete = _complete;
    return report;
}

std::vector<int> LevelSolver::ShortestLosingLine(std::size_t positionLimit) {
    struct Reached {
        SolverState from;
        int move = 0;
    };
    std::unordered_map<SolverState, Reached, SolverStateHash> reached;
    std::deque<SolverState> frontier{_model.Start()};
    reached.emplace(_model.Start(), Reached{_model.Start(), 0});
    // Walks the links back to the start, collecting moves last to first, then turns them round.
    // The losing move is passed in, as a loss gets no entry in the table.
    const auto lineTo = [&](SolverState state, int last) {
        std::vector<int> line{last};
        while (!(state == _model.Start())) {
            const Reached& r = reached.at(state);
            line.push_back(r.move);
            state = r.from;
        }
        std::reverse(line.begin(), line.end());
        return line;
    };
    while (!frontier.empty()) {
        const SolverState state = frontier.front();
        frontier.pop_front();
        // A copy: the move table may grow while the follow-ups are looked at.
        const std::vector<SolverStep> steps = _model.Moves(state);
        for (const SolverStep& step : steps) {
            // Positions leave the queue in order of distance from the start, so the first loss met
            // ends a shortest line.
            if (step.outcome == MoveOutcome::Lost) return lineTo(state, step.stand);
            if (step.outcome != MoveOutcome::Continue || reached.count(step.next)) continue;
            if (reached.size() >= positionLimit) return {};
            reached.emplace(step.next, Reached{state, step.stand});
            frontier.push_back(step.next);
        }
    }
    return {};
}

MoveOutcome LevelSolver::PlayOut(std::uint32_t seed, std::vector<int>* line) {
    std::mt19937 random(seed);
    SolverState state = _model.Start();
    for (;;) {
        // The taps point into this list, so it must stay unchanged until the pick has been used;
        // the model is not asked again before then.
        const std::vector<SolverStep>& steps = _model.Moves(state);
        std::vector<const SolverStep*> taps;
        const SolverStep* chest = nullptr;
        for (const SolverStep& step : steps) {
            if (step.stand == SolverStep::Chest) chest = &step;
            else taps.push_back(&step);
        }
        const SolverStep* pick = chest;
        if (!taps.empty()) pick = taps[std::uniform_int_distribution<std::size_t>(0, taps.size() - 1)(random)];
        if (!pick) return MoveOutcome::Continue;
        if (line) line->push_back(pick->stand);
        if (pick->outcome != MoveOutcome::Continue) return pick->outcome;
        state = pick->next;
    }
}

} // namespace sk
