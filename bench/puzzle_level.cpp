// A whole level played headless: twelve stands in three stacked columns, picked by a
// scripted player that taps the first free spool whenever fewer than three are queued, until
// the level is won. Reports game seconds simulated per wall-clock second.

#include "engine/core/FixedStepDriver.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game_flow/EventManager.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameScene.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "levels/AuthoredData.h"
#include "levels/SpawnLevelController.h"
#include "platform/TestServices.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitAnimation.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/KnitPool.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace sk;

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

// The headless game with the knit grid and thread, level 1 replaced by the bench level.
struct Game {
    std::unique_ptr<platform::TestServices> services = platform::MakeTestServices();
    AuthoredData data;
    std::unique_ptr<PlayerPrefKeys> prefs;
    std::unique_ptr<LevelSaveData> levelSave;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::unique_ptr<engine::FixedStepDriver> driver = std::make_unique<engine::FixedStepDriver>(*scene);
    GameSceneObjects objects;
    std::shared_ptr<engine::Material> stitchMaterial = std::make_shared<engine::Material>("YarnSingle");

    bool Build() {
        auto loaded = AuthoredData::Load(SK_SOURCE_DIR "/data");
        if (!loaded.Ok()) return false;
        data = std::move(loaded.Value());
        data.levels.Levels()[0] = BenchLevel();
        prefs = std::make_unique<PlayerPrefKeys>(services->preferences, services->clock, services->localization);
        levelSave = std::make_unique<LevelSaveData>(services->preferences);
        context = std::make_unique<GameContext>(GameContext{services->Services(), data, *prefs, *levelSave});
        objects = BuildGameScene(*scene, *context);
        if (!KnitPlacementManager::Instance) AddKnitGrid();
        if (!driver->RunUntil([this] { return objects.gameManager->CurrentGameState() == GameState::Menu; }, 600))
            return false;
        objects.gameManager->CheckConnectionAndStartGameplay();
        driver->RunFor(1.5);
        return true;
    }

    ~Game() {
        scene->Clear();
        EventManager::Reset();
    }

    void AddKnitGrid() {
        scene->BuildBatch([&] {
            auto& pool = scene->CreateObject("KnitPool").AddComponent<KnitPool>();
            pool.poolSize = 400;
            pool.poolObject.name = "Knit";
            pool.poolObject.With<engine::MeshRenderer>(
                [m = stitchMaterial](engine::MeshRenderer& r) { r.SetSharedMaterial(m); });
            pool.poolObject.With<KnitAnimation>();
            pool.poolObject.With<Knit>();
            engine::GameObject& root = scene->CreateObject("KnitGrid");
            root.transform().SetPosition({0.0f, 15.0f, 0.0f});
            auto& grid = root.AddComponent<KnitPlacementManager>(KnitPlacementManager::Settings{});
            engine::GameObject& origin = scene->CreateObject("Origin", &root.transform());
            origin.transform().SetLocalPosition({-3.4f, 0.6f, 1.0f});
            grid.SetOffsetTransform(&origin.transform());
            auto& parent = scene->CreateObject("KnitParent", &root.transform())
                               .AddComponent<KnitPlacementParent>(KnitPlacementParent::Settings{});
            parent.knitPlacementManager = &grid;
            grid.knitPlacementParent = &parent;
            KnitPool* p = &pool;
            RollerManager* manager = objects.rollerManager;
            SpawnLevelController* levels = objects.spawnLevelController;
            grid.links.getKnitFromPool = [p](const glm::vec3& at) { return p->GetObjectFromPool(at); };
            grid.links.sendToKnitPool = [p](Knit* k) {
                k->SetDefaultMaterial();
                p->SendToPool(k, true);
            };
            grid.links.levelData = [levels] { return &levels->GetLevelSpawnData(); };
            grid.links.setLastColorType = [manager](ColorTypes c) { manager->SetLastColorType(c); };
            grid.links.clearIsEmpty = [manager] { manager->isEmpty = false; };
            grid.links.palette = &data.palette;
            engine::GameObject& thread = scene->CreateObject("Thread");
            thread.AddComponent<engine::MeshRenderer>().SetSharedMaterial(stitchMaterial);
            thread.AddComponent<CylinderBetweenPoints>();
        });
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
                if (!roller->enableToPick || roller->GetHasBeenSelectedState()) continue;
                const glm::vec3 p = engine::Camera::Main(*scene)->WorldToScreenPoint(roller->transform().Position());
                input.BeginTouch(0, {p.x, p.y});
                break;
            }
        }
        driver->StepFrames(1);
    }

    bool Won() const { return objects.gameManager->CurrentGameState() == GameState::FinishSuccess; }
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
