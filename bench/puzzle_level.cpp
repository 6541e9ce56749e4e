// A whole level played headless on the game scene: twelve stands in three stacked columns,
// picked by a scripted player that taps the first free spool whenever fewer than three are
// queued, until the level is won. Reports game seconds simulated per wall-clock second.

#include "support/GameWorld.h"

#include "engine/render/Camera.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace sk;

// The game scene with level 1 replaced by the bench level.
struct Game : bench::GameWorld {
    bool Build() {
        if (!Load()) return false;
        data.levels.Levels()[0] = bench::TwelveStandLevel();
        return BuildAndStart();
    }

    // One frame of the scripted player: a tap on the first free, untaken spool while fewer
    // than three stands are queued.
    void PlayerFrame() {
        engine::Input& input = scene->input();
        if (!input.touches.empty()) input.EndTouch(0, input.touches.front().position);
        RollerManager& manager = *objects.rollerManager;
        if (manager.GetPickedRollerHolderListCount() < 3) {
            for (RollerHolder* stand : manager.rollerHolderList) {
                const Roller* roller = stand->GetRoller();
                if (!roller->EnableToPick() || roller->GetHasBeenSelectedState()) continue;
                const glm::vec3 p = engine::Camera::Main(*scene)->WorldToScreenPoint(roller->transform().Position());
                input.BeginTouch(0, {p.x, p.y});
                break;
            }
        }
        driver->StepFrames(1);
    }

    bool Won() const { return State() == GameState::FinishSuccess; }
};

void BM_PuzzleLevel(benchmark::State& state) {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (!game->Build()) {
            state.SkipWithError("cannot build the game scene");
            break;
        }
        const double startClock = game->scene->time().time;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!game->Won() && frames < 60 * 120) {
            game->PlayerFrame();
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += game->scene->time().time - startClock;
        state.PauseTiming();
        if (!game->Won()) {
            state.SkipWithError("the scripted player did not win the level");
            break;
        }
        game.reset();
        state.ResumeTiming();
    }
    if (wallSeconds > 0.0) state.counters["game_seconds_per_second"] = gameSeconds / wallSeconds;
    state.counters["game_seconds_per_level"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PuzzleLevel)->Unit(benchmark::kMillisecond);

}  // namespace
