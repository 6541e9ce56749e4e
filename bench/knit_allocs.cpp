// Heap allocations per frame while spools knit in the game scene: real taps, the knitting
// routine (three stitches a step, the pop, the row slides, the thread rebuilt every frame,
// the spool's yarn running down), the rest of the scene running, and render submission to
// the null device. Only frames in which the same spool knits before and after are counted
// (no tap, flight or stand removal); a warm-up level grows the pool and the tween slots.
// SK_ALLOC_TRACE=1 prints the call stack of each allocation in those frames.
#include "support/AllocationCounter.h"
#include "support/GameWorld.h"

#include "engine/render/Camera.h"
#include "puzzle/GameplayController.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace sk;

namespace {

struct KnittingGame : bench::GameWorld {
    bool Build() {
        if (!Load()) return false;
        data.levels.Levels()[0] = bench::TwelveStandLevel();
        RenderEachStep();
        return BuildAndStart();
    }

    // The spool knitting now (placed at least one stitch, not all), or null.
    const Roller* Knitting() const {
        for (const RollerHolder* stand : objects.rollerManager->rollerHolderList) {
            const Roller* roller = stand->GetRoller();
            if (roller && roller->KnitsPlaced() > 0 && roller->KnitsPlaced() < roller->KnitSpawnCount() - 3) return roller;
        }
        return nullptr;
    }

    // A tap on the first free, untaken spool when nothing is queued; returns whether it tapped.
    bool TapNext() {
        engine::Input& input = scene->input();
        if (!input.touches.empty()) input.EndTouch(0, input.touches.front().position);
        if (objects.rollerManager->GetPickedRollerHolderListCount() > 0) return false;
        for (RollerHolder* stand : objects.rollerManager->rollerHolderList) {
            const Roller* roller = stand->GetRoller();
            if (!roller->enableToPick || roller->GetHasBeenSelectedState()) continue;
            const glm::vec3 p = engine::Camera::Main(*scene)->WorldToScreenPoint(roller->transform().Position());
            input.BeginTouch(0, {p.x, p.y});
            return true;
        }
        return false;
    }

    // Back to the menu with the level rebuilt (after a win), then play again.
    bool NextRound() {
        driver->RunFor(1.5);
        objects.gameManager->ReturnMenu();
        driver->StepFrames(2);
        objects.gameManager->CheckConnectionAndStartGameplay();
        driver->RunFor(1.5);
        return objects.gameManager->CurrentGameState() == GameState::Gameplay;
    }

    bool Won() const { return State() == GameState::FinishSuccess; }
};

void BM_KnitAllocsPerFrame(benchmark::State& state) {
    KnittingGame game;
    if (!game.Build()) {
        state.SkipWithError("cannot build the game scene");
        return;
    }
    // The level repeats (every win leads to level 2's index; keep level 1).
    auto replay = [&game] {
        game.objects.gameplayController->GotoLevel(1);
        return game.NextRound();
    };
    // Warm-up: one whole level.
    for (int frame = 0; frame < 60 * 120 && !game.Won(); ++frame) {
        game.TapNext();
        game.driver->StepFrames(1);
    }
    if (!game.Won() || !replay()) {
        state.SkipWithError("the warm-up level was not won");
        return;
    }

    long long counted = 0;
    long long allocations = 0;
    for (auto _ : state) {
        if (game.Won() && !replay()) {
            state.SkipWithError("cannot replay the level");
            break;
        }
        const bool tapped = game.TapNext();
        const Roller* before = game.Knitting();
        const bool mayCount = !tapped && before;
        const long long start = bench::AllocationCount();
        {
            std::optional<bench::AllocationTrace> trace;
            if (mayCount) trace.emplace();
            game.driver->StepFrames(1);
        }
        const long long spent = bench::AllocationCount() - start;
        if (mayCount && game.Knitting() == before) {
            allocations += spent;
            ++counted;
        } else if (mayCount && spent > 0 && std::getenv("SK_ALLOC_TRACE")) {
            std::fputs("(the frame above was not counted: its spool stopped knitting)\n", stderr);
        }
    }
    state.counters["allocs_per_frame"] = bench::AllocationsPerFrame(allocations, counted);
    state.counters["knitting_frames"] = static_cast<double>(counted);
    state.counters["draw_calls"] = game.device.DrawCallsLastFrame();
}
BENCHMARK(BM_KnitAllocsPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
