/*
 * Runs the solver on a level record in a headless game, checks the winning line it finds by
 * playing it in a second game, and puts the outcome into one line of text. An error from starting
 * the first game or building the model rules out the replay and becomes the whole text. Proven and
 * Text read only the stored fields and run no game themselves.
 */
#include "levels/solver/LevelVerdict.h"

#include "levels/solver/LevelModel.h"

#include <chrono>
#include <cstdio>

namespace sk {

namespace {

// Rounds to whole percents, so 0.714 gives 71% and 0.996 gives 100%; a printed 100% need not mean
// that every play-out won.
std::string Percent(double share) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", share * 100.0);
    return buffer;
}

} // namespace

LevelVerdict LevelVerdict::Of(const HeadlessLevel::Tuning& tuning, const LevelData& level,
                              const LevelSolver::Options& options, bool replayLine) {
    const auto began = std::chrono::steady_clock::now();
    LevelVerdict verdict;
    {
        // The block ends this game and its model before the replay starts a game of its own.
        HeadlessLevel game(tuning, level);
        if (!game.Start()) {
            verdict.error = game.Error();
        } else {
            LevelModel model(game);
            if (!model.Valid()) verdict.error = model.Error();
            else verdict.report = LevelSolver(model).Solve(options);
        }
    }
    if (verdict.error.empty() && verdict.report.winnableWithChest && replayLine) {
        HeadlessLevel game(tuning, level);
        if (!game.Start()) {
            verdict.replay = Replay::Failed;
            verdict.replayProblem = game.Error();
        } else {
            const HeadlessLevel::LineResult result = game.PlayLine(verdict.report.winningLine);
            // The line must play without a problem and the level must also end in success;
            // otherwise the problem, or else the state reached, is kept as the reason.
            const bool won = result.problem.empty() && result.state == GameState::FinishSuccess;
            verdict.replay = won ? Replay::Won : Replay::Failed;
            if (!won) verdict.replayProblem = result.problem.empty() ? std::string(ToString(result.state)) : result.problem;
        }
    }
    verdict.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return verdict;
}

// A replay that was not run does not stand in the way; only a failed one does.
bool LevelVerdict::Proven() const {
    return error.empty() && report.winnableWithChest && report.complete && replay != Replay::Failed;
}

// Moves 0, 2, -1, 1 give "0 2 C 1".
std::string LevelVerdict::LineText(const std::vector<int>& line) {
    std::string text;
    for (const int move : line) {
        if (!text.empty()) text += ' ';
        text += move < 0 ? std::string("C") : std::to_string(move);
    }
    return text;
}

std::string LevelVerdict::Text() const {
    if (!error.empty()) return "ERROR " + error;
    const SolverReport& r = report;
    std::string text = r.winnableWithChest
                           ? std::string("winnable, ") + (r.winnableWithoutChest ? "without the chest" : "only with the chest")
                           : std::string("NOT WINNABLE");
    text += "; forgiveness " + Percent(r.Forgiveness()) + " of " + std::to_string(r.playouts) + " play-outs";
    text += r.winnableWithChest
                ? "; winning lines " + std::to_string(r.shortestWin) + "-" + std::to_string(r.longestWin) + " moves"
                : std::string("; no winning line");
    text += "; dead ends " + std::to_string(r.deadEnds) + " of " + std::to_string(r.positions) + " positions";
    if (!r.complete) text += " (search cut short)";
    if (r.winnableWithChest) text += "; line [" + LineText(r.winningLine) + "]";
    switch (replay) {
    case Replay::NotRun: text += "; not replayed"; break;
    case Replay::Won: text += "; replay won"; break;
    case Replay::Failed: text += "; replay FAILED (" + replayProblem + ")"; break;
    }
    return text;
}

} // namespace sk
