// How the puzzle's work grows with the stand count: one idle frame of a level in play, one
// tap on a spool (the spool's flight, knitting and its stand's removal with the level-end
// check) and one tap on the sewing chest (the colour tally of the free, visible stands, the
// release, the released spool's flight and knitting), on levels of 100, 1,000 and 5,000
// stands. All should grow about linearly: ten times the stands, about ten times the time,
// not a hundred. "frames" is the frames a tap takes, from the tap until its stand has gone.
// A tap's work is in TapSpool and TapChest, so a profiler can count it alone (e.g. valgrind
// --tool=callgrind --toggle-collect='*TapSpool*'; an idle frame is IdleFrame).

#include "support/GameWorld.h"

#include "game_flow/GameEvents.h"

#include "puzzle/GameplayController.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace sk;

// Columns of four one-colour stands on one shelf, 3 apart, centred on x = 0; the top stand
// of each column is free and covers the one below.
LevelData ColumnsLevel(int stands) {
    LevelData level;
    const int columns = stands / 4;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < 4; ++row) {
            RollerHolderData stand;
            stand.firstColorType = ColorTypes::Red;
            stand.secondColorType = ColorTypes::Red;
            stand.position = {3.0f * static_cast<float>(column - columns / 2), 3.0f * static_cast<float>(row), 0.0f};
            stand.enableToPick = row == 3;
            level.rollerHolderDataList.push_back(stand);
        }
    }
    level.rollerHolderCount = columns * 4;
    level.spawnNewRollerCount = 1000;
    level.levelStartingColorType = ColorTypes::Red;
    level.cameraMoveDataList = {CameraMoveData{0.0f}};
    level.levelWallDataList = {LevelWallData{{0.0f, -1.5f, 0.0f}, {3.0f * static_cast<float>(columns), 0.5f, 3.0f}}};
    return level;
}

struct Game : bench::GameWorld {
    bool Build(int stands) {
        if (!Load()) return false;
        data.levels.Levels()[0] = ColumnsLevel(stands);
        return BuildAndStart();
    }

    // The free, untaken spool nearest the middle of the level.
    Roller* MiddleFreeSpool() const {
        Roller* best = nullptr;
        float bestDistance = 0.0f;
        for (RollerHolder* stand : objects.rollerManager->rollerHolderList) {
            Roller* roller = stand->GetRoller();
            if (!roller || !roller->EnableToPick() || roller->GetHasBeenSelectedState()) continue;
            const float distance = std::fabs(stand->GetTransform().Position().x);
            if (!best || distance < bestDistance) {
                best = roller;
                bestDistance = distance;
            }
        }
        return best;
    }
};

// One frame on its own, for a profiler (--toggle-collect='*IdleFrame*').
[[gnu::noinline]] void IdleFrame(Game& game) { game.driver->StepFrames(1); }

void BM_PuzzleFrame(benchmark::State& state) {
    Game game;
    if (!game.Build(static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot build the game scene");
        return;
    }
    game.driver->StepFrames(30);
    for (auto _ : state) IdleFrame(game);
}
BENCHMARK(BM_PuzzleFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One tap on the free spool nearest the middle; the frames until its stand has gone, or
// -1 with `error` set.
[[gnu::noinline]] int TapSpool(Game& game, const char*& error) {
    RollerManager& manager = *game.objects.rollerManager;
    Roller* spool = game.MiddleFreeSpool();
    if (!spool) {
        error = "no free spool left";
        return -1;
    }
    const std::size_t before = manager.rollerHolderList.size();
    game.scene->events().Raise(events::SelectRollerEvent{spool});
    int frames = 0;
    while (manager.rollerHolderList.size() == before && frames++ < 600) game.driver->StepFrames(1);
    if (manager.rollerHolderList.size() == before) {
        error = "the tapped stand was not knitted away";
        return -1;
    }
    return frames;
}

// One tap on the chest; the frames until the released spool has been knitted away, or -1
// with `error` set.
[[gnu::noinline]] int TapChest(Game& game, const char*& error) {
    RollerSpawner& chest = *game.objects.rollerSpawner;
    GameplayController& gameplay = *game.objects.gameplayController;
    const int charges = chest.count;
    chest.RollerHolderAnimation();
    if (chest.count != charges - 1) {
        error = "the chest did not release";
        return -1;
    }
    int frames = 0;
    while (!gameplay.IsActive() && frames++ < 600) game.driver->StepFrames(1);
    if (!gameplay.IsActive()) {
        error = "the released spool was not knitted away";
        return -1;
    }
    return frames;
}

void RunTaps(benchmark::State& state, int (*tap)(Game&, const char*&)) {
    Game game;
    if (!game.Build(static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot build the game scene");
        return;
    }
    game.driver->StepFrames(30);
    long totalFrames = 0;
    for (auto _ : state) {
        const char* error = nullptr;
        const int frames = tap(game, error);
        if (frames < 0) {
            state.SkipWithError(error);
            return;
        }
        totalFrames += frames;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
}

void BM_PuzzleTap(benchmark::State& state) { RunTaps(state, TapSpool); }
BENCHMARK(BM_PuzzleTap)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(12)->Unit(benchmark::kMillisecond);

void BM_PuzzleChestTap(benchmark::State& state) { RunTaps(state, TapChest); }
BENCHMARK(BM_PuzzleChestTap)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
