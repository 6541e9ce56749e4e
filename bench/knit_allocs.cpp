// Heap allocations per frame while spools knit in the game scene: real taps, the knitting
// routine (three stitches a step, the pop, the row slides, the thread rebuilt every frame,
// the spool's yarn running down), the rest of the scene running, and render submission to
// the null device. Only frames in which the same spool knits before and after are counted
// (no tap, flight or stand removal); a warm-up level grows the pool and the tween slots.
#include "engine/core/FixedStepDriver.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game_flow/EventManager.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameScene.h"
#include "game_flow/GameplayController.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "levels/AuthoredData.h"
#include "platform/TestServices.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace sk;

namespace {

// Twelve one-colour stands in three columns of four; the bottom row is free.
LevelData BenchLevel() {
    LevelData level;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 4; ++row) {
            RollerHolderData stand;
            stand.firstColorType = ColorTypes::Red;
            stand.secondColorType = ColorTypes::Red;
            stand.position = {-3.0f + 3.0f * static_cast<float>(column), 3.0f * static_cast<float>(row), 0.0f};
            stand.enableToPick = row == 3;
            level.rollerHolderDataList.push_back(stand);
        }
    }
    level.rollerHolderCount = 12;
    level.levelStartingColorType = ColorTypes::Red;
    level.cameraMoveDataList = {CameraMoveData{0.0f}};
    level.levelWallDataList = {LevelWallData{{0.0f, -1.5f, 0.0f}, {10.0f, 0.5f, 3.0f}}};
    return level;
}

struct KnittingGame {
    std::unique_ptr<platform::TestServices> services = platform::MakeTestServices();
    AuthoredData data;
    std::unique_ptr<PlayerPrefKeys> prefs;
    std::unique_ptr<LevelSaveData> levelSave;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::unique_ptr<engine::FixedStepDriver> driver = std::make_unique<engine::FixedStepDriver>(*scene);
    engine::NullRenderDevice device;
    engine::RenderSystem renderer{device};
    GameSceneObjects objects;

    bool Build() {
        auto loaded = AuthoredData::Load(SK_SOURCE_DIR "/data");
        if (!loaded.Ok()) return false;
        data = std::move(loaded.Value());
        data.levels.Levels()[0] = BenchLevel();
        scene->input().SetScreen(540, 960, 160.0f);
        prefs = std::make_unique<PlayerPrefKeys>(services->preferences, services->clock, services->localization);
        levelSave = std::make_unique<LevelSaveData>(services->preferences);
        context = std::make_unique<GameContext>(GameContext{services->Services(), data, *prefs, *levelSave});
        objects = BuildGameScene(*scene, *context);
        scene->SetRenderHook([this](engine::Scene& s) { renderer.Render(s); });
        if (!driver->RunUntil([this] { return objects.gameManager->CurrentGameState() == GameState::Menu; }, 600))
            return false;
        return Start();
    }

    // Starts play on the level built in the menu.
    bool Start() {
        objects.gameManager->CheckConnectionAndStartGameplay();
        driver->RunFor(1.5);
        return objects.gameManager->CurrentGameState() == GameState::Gameplay;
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

    bool Won() const { return objects.gameManager->CurrentGameState() == GameState::FinishSuccess; }

    ~KnittingGame() {
        scene->Clear();
        EventManager::Reset();
    }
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

    long counted = 0;
    long allocations = 0;
    for (auto _ : state) {
        if (game.Won() && !replay()) {
            state.SkipWithError("cannot replay the level");
            break;
        }
        const bool tapped = game.TapNext();
        const Roller* before = game.Knitting();
        const long start = gAllocations.load(std::memory_order_relaxed);
        game.driver->StepFrames(1);
        const long spent = gAllocations.load(std::memory_order_relaxed) - start;
        if (!tapped && before && game.Knitting() == before) {
            allocations += spent;
            ++counted;
        }
    }
    state.counters["allocs_per_frame"] = counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0.0;
    state.counters["knitting_frames"] = static_cast<double>(counted);
    state.counters["draw_calls"] = game.device.DrawCallsLastFrame();
}
BENCHMARK(BM_KnitAllocsPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
