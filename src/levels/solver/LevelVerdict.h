#pragma once

#include "levels/solver/HeadlessLevel.h"
#include "levels/solver/LevelSolver.h"

#include <string>

namespace sk {

// The solver's verdict on one level record, as spoolknit-solve prints it and the level editor
// shows it: the search in one headless game, then (when asked and the level can be won) its
// shortest winning line played by tapping in a fresh one.
struct LevelVerdict {
    enum class Replay { NotRun, Won, Failed };

    // Why the level could not be searched (it did not start or does not fit the model);
    // empty when it was.
    std::string error;
    SolverReport report;
    Replay replay = Replay::NotRun;
    // What went wrong in the replay (Failed only).
    std::string replayProblem;
    // Wall-clock seconds the search and the replay took.
    double seconds = 0.0;

    // Searches `level` (and replays its winning line when `replayLine`) in headless games of
    // its own.
    static LevelVerdict Of(const HeadlessLevel::Tuning& tuning, const LevelData& level,
                           const LevelSolver::Options& options, bool replayLine = true);

    // Searched, winnable (with the chest if need be), every position seen, and the replay,
    // if run, won.
    bool Proven() const;
    // The one-line verdict: "winnable, without the chest; forgiveness 71% of 1000 play-outs;
    // winning lines 7-9 moves; dead ends 3 of 120 positions; line [0 2 1 ...]; replay won",
    // "NOT WINNABLE; ..." or "ERROR ...".
    std::string Text() const;
    // A shortest winning line as text: stand indices, C for the chest.
    static std::string LineText(const std::vector<int>& line);
};

} // namespace sk
