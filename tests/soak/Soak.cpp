// The soak: plays the shipped levels headless, again and again, for a bounded time. Each
// play is a random line worked out by the level model, which knows every rule of the game
// (the chain rule, covers, visibility, the chest, the rainbow pass, descents and the fail
// rule); the line is then tapped into a fresh game, which must end it won or lost as the
// model says. Nothing may be logged as a warning or an error, and the live heap after a
// level must stay within a small margin of what the first round reached.
//
// Usage: soak [--seconds N] [--data DIR]      (exit 0: no finding; 1: a finding; 2: usage)

#include "levels/solver/HeadlessLevel.h"
#include "levels/solver/LevelModel.h"
#include "levels/solver/LevelSolver.h"
#include "platform/Log.h"

#include <sanitizer/allocator_interface.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace sk;

// Live heap the later rounds may reach beyond the first round's peak.
constexpr std::size_t kHeapMargin = 4u << 20;

int Fail(const std::string& message) {
    std::fprintf(stderr, "soak: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 60.0;
    std::string data = SK_SOURCE_DIR "/data";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (arg == "--data" && i + 1 < argc) data = argv[++i];
        else {
            std::fputs("usage: soak [--seconds N] [--data DIR]\n", stderr);
            return 2;
        }
    }
    std::vector<std::string> reported;
    platform::Log::SetSink([&reported](platform::LogLevel level, std::string_view line) {
        if (level >= platform::LogLevel::Warning) reported.emplace_back(line);
    });
    platform::Log::SetMinLevel(platform::LogLevel::Warning);

    const auto tuning = HeadlessLevel::Tuning::Load(data);
    if (!tuning.Ok()) return Fail(tuning.Error().ToString());
    const LevelCatalog& catalog = tuning.Value().data.levels;

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    int played = 0, won = 0, lost = 0, round = 0;
    std::size_t firstRoundPeak = 0, peak = 0;
    for (; round == 0 || elapsed() < seconds; ++round) {
        for (std::size_t i = 0; i < catalog.Levels().size() && (round == 0 || elapsed() < seconds); ++i) {
            const LevelData& level = catalog.Levels()[i];
            const std::string name = catalog.Files()[i] + " (round " + std::to_string(round) + ")";
            std::vector<int> line;
            MoveOutcome outcome = MoveOutcome::Continue;
            {
                HeadlessLevel game(tuning.Value(), level);
                if (!game.Start()) return Fail(name + ": " + game.Error());
                LevelModel model(game);
                if (!model.Valid()) return Fail(name + ": " + model.Error());
                LevelSolver solver(model);
                outcome = solver.PlayOut(static_cast<std::uint32_t>(round * 1000 + static_cast<int>(i) + 1), &line);
            }
            if (outcome == MoveOutcome::Continue) return Fail(name + ": a line got stuck: the level neither won nor lost");
            {
                HeadlessLevel game(tuning.Value(), level);
                if (!game.Start()) return Fail(name + ": " + game.Error());
                const HeadlessLevel::LineResult result = game.PlayLine(line);
                const GameState expected = outcome == MoveOutcome::Won ? GameState::FinishSuccess : GameState::FinishFail;
                if (!result.problem.empty()) return Fail(name + ": " + result.problem);
                if (result.state != expected) {
                    return Fail(name + ": a line of " + std::to_string(line.size()) + " moves should have " +
                                (outcome == MoveOutcome::Won ? "won" : "lost") + " but the game is in state " +
                                std::to_string(static_cast<int>(result.state)));
                }
            }
            ++played;
            (outcome == MoveOutcome::Won ? won : lost) += 1;
            if (!reported.empty()) return Fail(name + ": the game reported: " + reported.front());
            const std::size_t live = __sanitizer_get_current_allocated_bytes();
            peak = std::max(peak, live);
            if (round == 0) {
                firstRoundPeak = peak;
            } else if (live > firstRoundPeak + kHeapMargin) {
                return Fail(name + ": the live heap grew to " + std::to_string(live) + " bytes (first round: " +
                            std::to_string(firstRoundPeak) + ")");
            }
        }
    }
    std::printf("soak: %d levels played in %d rounds over %.0f s (%d won, %d lost); live heap peak %zu bytes, "
                "first round %zu\n",
                played, round, elapsed(), won, lost, peak, firstRoundPeak);
    return 0;
}
