#pragma once

#include "levels/solver/LevelModel.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sk {

// What the search found out about a level.
struct SolverReport {
    bool winnableWithoutChest = false;
    bool winnableWithChest = false;
    // A shortest winning line (stand indices in record order, SolverStep::Chest for the
    // chest); empty when the level cannot be won.
    std::vector<int> winningLine;
    // Moves of the shortest and the longest winning line (chest taps count), -1 when none.
    int shortestWin = -1;
    int longestWin = -1;
    // Positions reachable from the start, and those among them from which no line wins.
    std::size_t positions = 0;
    std::size_t deadEnds = 0;
    // Random play-outs and how many of them won.
    int playouts = 0;
    int playoutWins = 0;
    // Whether every reachable position was searched (false: the position limit was hit, and
    // the verdicts hold only for what was searched).
    bool complete = true;

    // Share of random play-outs that won (0 without play-outs).
    double Forgiveness() const { return playouts > 0 ? static_cast<double>(playoutWins) / playouts : 0.0; }
};

// Searches a level's move graph: whether it can be won without the chest and with it, the
// shortest and longest winning lines, the dead ends, and how forgiving random play is. A
// random player taps a spool the chain takes, at random among them, and taps the chest only
// when no spool fits.
class LevelSolver {
public:
    struct Options {
        int playouts = 1000;
        std::uint32_t seed = 1;
        std::size_t positionLimit = 2000000;
    };

    explicit LevelSolver(LevelModel& model) : _model(model) {}
    // Runs the search and the play-outs.
    SolverReport Solve(const Options& options);

    // A shortest losing line from the start (stand indices, SolverStep::Chest for the chest),
    // found breadth first over at most `positionLimit` positions; empty when none was found.
    std::vector<int> ShortestLosingLine(std::size_t positionLimit = 2000000);

    // Plays one random line from the start: Won, Lost, or Continue when it got stuck (nothing
    // fits and the chest cannot help). `line` gets its moves.
    MoveOutcome PlayOut(std::uint32_t seed, std::vector<int>* line = nullptr);

private:
    struct Info {
        bool win = false;
        bool winWithoutChest = false;
        int shortest = -1;  // moves to a win
        int longest = -1;
    };
    const Info& Search(const SolverState& state);

    LevelModel& _model;
    std::unordered_map<SolverState, Info, SolverStateHash> _info;
    std::size_t _limit = 0;
    bool _complete = true;
};

} // namespace sk
