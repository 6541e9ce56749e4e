// spoolknit-solve: loads levels through the headless game and searches their moves: can a
// level be won without the sewing chest, with it, how forgiving is random play, how long are
// the winning lines, how many dead ends. The shortest winning line is then played in a fresh
// game by tapping, and must win. Exits non-zero when a level cannot be won. With
// --losing-line it prints a shortest losing line of each level instead, played back the same
// way; it must lose.
#include "levels/LevelCatalog.h"
#include "levels/LevelCheck.h"
#include "levels/LevelDataJson.h"
#include "levels/solver/HeadlessLevel.h"
#include "levels/solver/LevelModel.h"
#include "levels/solver/LevelSolver.h"
#include "levels/solver/LevelVerdict.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace sk;

namespace {

// Reads the command line, gathers levels from the tuning's catalog or from named files into one
// list, then takes one of two paths over it. The losing-line path searches each level through a
// game and a model, then plays the line found in a second game; the other path asks for a verdict
// per level and prints it as text or as a table row. A level that fails its search or replay is
// counted and the loop goes on, whereas a bad option, tuning file or level file ends the run
// before the first search.
struct Options {
    std::filesystem::path data = SK_SOLVER_DATA_DIR;
    std::vector<std::string> files;
    LevelSolver::Options search;
    bool table = false;
    bool replay = true;
    bool losingLine = false;
};

// strtol leaves end at the first character it did not use, so end == text means no number was
// found and a character other than the terminator means trailing text: "12" passes, "12x" and ""
// fail. out is written even on failure, so use it only after a true result.
bool Number(const char* text, long min, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && out >= min;
}

// Options with a value take the next argument by advancing i. The name was copied beforehand, so a
// missing or bad value, as in "--seed x", falls through the other tests to the last else and is
// rejected because it starts with a dash. An empty argument is rejected there too.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        long n = 0;
        if (a == "--data" && value) o.data = argv[++i];
        else if (a == "--playouts" && value && Number(argv[++i], 0, n)) o.search.playouts = static_cast<int>(n);
        else if (a == "--seed" && value && Number(argv[++i], 0, n)) o.search.seed = static_cast<std::uint32_t>(n);
        else if (a == "--table") o.table = true;
        else if (a == "--no-replay") o.replay = false;
        else if (a == "--losing-line") o.losingLine = true;
        else if (!a.empty() && a[0] != '-') o.files.push_back(a);
        else return false;
    }
    return true;
}

// Owns its copy of the level, so entries from the catalog and from files are handled alike
// afterwards.
struct Entry {
    std::string name;
    LevelData level;
};

// Takes a fraction, not a percentage: 0.256 becomes "26%".
std::string Percent(double share) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", share * 100.0);
    return buffer;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::puts("usage: spoolknit-solve [--data DIR] [--playouts N] [--seed S] [--table] [--no-replay]\n"
                  "                       [--losing-line] [LEVEL_FILE...]\n"
                  "Solves the named level files, or every level of DIR/levels/levels.json.\n"
                  "--losing-line prints a shortest losing line of each level instead.");
        return 2;
    }
    // Needed for named files as well, since every headless game is built from it.
    auto tuning = HeadlessLevel::Tuning::Load(o.data);
    if (!tuning.Ok()) {
        std::fprintf(stderr, "spoolknit-solve: %s\n", tuning.Error().ToString().c_str());
        return 1;
    }
    std::vector<Entry> entries;
    if (o.files.empty()) {
        const LevelCatalog& catalog = tuning.Value().data.levels;
        // Names and levels are matched by index alone, so the catalog's two lists must keep the
        // same order and length.
        for (std::size_t i = 0; i < catalog.Levels().size(); ++i)
            entries.push_back({std::filesystem::path(catalog.Files()[i]).filename().string(), catalog.Levels()[i]});
    } else {
        const DataResult<LevelCheckRules> limits = LevelCheckRules::Load(o.data / "levels" / "level_check.json");
        if (!limits.Ok()) {
            std::fprintf(stderr, "spoolknit-solve: %s\n", limits.Error().ToString().c_str());
            return 1;
        }
        for (const std::string& file : o.files) {
            std::filesystem::path path = file;
            // The path is tried as given first; if nothing is there, "a.json" is looked up as
            // DIR/levels/a.json.
            if (!std::filesystem::exists(path)) path = o.data / "levels" / file;
            auto level = LoadCheckedLevel(path, limits.Value().limits);
            if (!level.Ok()) {
                std::fprintf(stderr, "spoolknit-solve: %s\n", level.Error().ToString().c_str());
                return 1;
            }
            entries.push_back({path.filename().string(), std::move(level.Value())});
        }
    }

    if (o.losingLine) {
        int failures = 0;
        for (const Entry& entry : entries) {
            std::vector<int> line;
            std::string problem;
            {
                // The inner block ends this game and its model before the replay builds its own;
                // only the line and the problem text outlive it.
                HeadlessLevel game(tuning.Value(), entry.level);
                if (!game.Start()) {
                    problem = game.Error();
                } else {
                    // The model is built only from a game that has started, and the search runs
                    // only on a valid model.
                    LevelModel model(game);
                    if (!model.Valid()) problem = model.Error();
                    else line = LevelSolver(model).ShortestLosingLine(o.search.positionLimit);
                }
            }
            if (!problem.empty()) {
                ++failures;
                std::printf("%s: ERROR %s\n", entry.name.c_str(), problem.c_str());
                continue;
            }
            // No line and no problem is an ordinary result, so it does not count as a failure.
            if (line.empty()) {
                std::printf("%s: no losing line\n", entry.name.c_str());
                continue;
            }
            std::string replay = "not replayed";
            if (o.replay) {
                // A new game, so the line is played from the start of the level and not from where
                // the search left off.
                HeadlessLevel game(tuning.Value(), entry.level);
                // A failed start is wrapped as a result carrying its error, so the check below
                // handles it like a failed replay.
                const HeadlessLevel::LineResult result =
                    game.Start() ? game.PlayLine(line) : HeadlessLevel::LineResult{GameState::None, 0, game.Error()};
                // Both parts matter: a line that plays through but ends in any other state still
                // counts as a failure.
                const bool lost = result.problem.empty() && result.state == GameState::FinishFail;
                if (!lost) ++failures;
                replay = lost ? "replay lost"
                              : "replay FAILED (" +
                                    (result.problem.empty() ? std::string(ToString(result.state)) : result.problem) +
                                    ")";
            }
            std::printf("%s: losing line [%s]; %s\n", entry.name.c_str(), LevelVerdict::LineText(line).c_str(), replay.c_str());
        }
        // This mode returns here, so --table has no effect on it.
        return failures == 0 ? 0 : 1;
    }

    if (o.table) {
        std::puts("| # | Level | Stands | Chest | Without chest | With chest | Forgiveness | Winning lines | Dead ends |");
        std::puts("|---|---|---|---|---|---|---|---|---|");
    }
    // A steady clock keeps the duration right if the system time changes. Loading is not included.
    const auto began = std::chrono::steady_clock::now();
    int failures = 0;
    int number = 0;
    for (const Entry& entry : entries) {
        ++number;
        const LevelVerdict verdict = LevelVerdict::Of(tuning.Value(), entry.level, o.search, o.replay);
        // An unproven level still gets its row or text; it only raises the count that decides the
        // exit code.
        if (!verdict.Proven()) ++failures;
        if (o.table) {
            const SolverReport& report = verdict.report;
            std::printf("| %d | %s | %zu | %d | %s | %s | %s | %d-%d moves | %zu of %zu |\n", number, entry.name.c_str(),
                        entry.level.rollerHolderDataList.size(), entry.level.spawnNewRollerCount,
                        report.winnableWithoutChest ? "yes" : "no", report.winnableWithChest ? "yes" : "no",
                        Percent(report.Forgiveness()).c_str(), report.shortestWin, report.longestWin, report.deadEnds,
                        report.positions);
            continue;
        }
        std::printf("%s: %s\n", entry.name.c_str(), verdict.Text().c_str());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%zu levels, %d not proven winnable (%.1f s)\n", entries.size(), failures, seconds);
    return failures == 0 ? 0 : 1;
}
