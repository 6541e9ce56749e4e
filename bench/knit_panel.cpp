// One frame of the game scene in play whose panel holds 3,000 stitches: CPU time of the
// scene's update plus render submission through RenderSystem to the null device, and the
// draw calls it takes. The stitches are laid the way the knitting routine lays them.
#include "engine/core/FixedStepDriver.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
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
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementManager.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace sk;

namespace {

constexpr int kPanelStitches = 3000;

// The headless game scene at level 7 (seven stands, two shelves), in play.
struct PanelWorld {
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
        data.knit.knitPoolSize = kPanelStitches;
        services->preferences.SetInt("Level", 7);
        scene->input().SetScreen(540, 960, 160.0f);
        prefs = std::make_unique<PlayerPrefKeys>(services->preferences, services->clock, services->localization);
        levelSave = std::make_unique<LevelSaveData>(services->preferences);
        context = std::make_unique<GameContext>(GameContext{services->Services(), data, *prefs, *levelSave});
        objects = BuildGameScene(*scene, *context);
        if (!driver->RunUntil([this] { return objects.gameManager->CurrentGameState() == GameState::Menu; }, 600))
            return false;
        objects.gameManager->CheckConnectionAndStartGameplay();
        driver->RunFor(1.5);

        KnitPlacementManager& grid = *objects.knitPlacementManager;
        CylinderBetweenPoints& thread = *objects.thread;
        thread.meshRenderer->SetEnabled(true);
        thread.updateContinuously = true;
        for (int i = grid.CurrentIndex(); i < kPanelStitches; ++i) {
            const glm::vec3 place = grid.GetKnitPositionByIndex();
            Knit* knit = objects.gameplayController->GetKnitFromPool(place);
            if (!knit) return false;
            knit->SetParent(grid.GetKnitPlacementTransform());
            knit->SetPosition(place);
            knit->StartAnimation();
            grid.IncreaseCurrentIndex();
            const auto color = static_cast<ColorTypes>(i / 30 % ColorTypesSize);
            knit->SetMaterialColor(data.palette.GetColorByColorType(color), data.palette.GetColorShadowByColorType(color));
            thread.endPoint = &knit->transform();
            if (i % 3 == 0) driver->StepFrames(1);
        }
        driver->RunFor(1.0);  // pops and slides settle
        scene->SetRenderHook([this](engine::Scene& s) { renderer.Render(s); });
        driver->StepFrames(1);
        return true;
    }

    ~PanelWorld() {
        scene->Clear();
        EventManager::Reset();
    }
};

void BM_KnitPanelFrame(benchmark::State& state) {
    PanelWorld world;
    if (!world.Build()) {
        state.SkipWithError("cannot build the game scene with a full panel");
        return;
    }
    for (auto _ : state) world.driver->StepFrames(1);
    state.counters["draw_calls"] = world.device.DrawCallsLastFrame();
    state.counters["stitches"] = world.objects.knitPlacementManager->CurrentIndex();
    state.counters["renderers_drawn"] = world.renderer.RenderersLastFrame();
}
BENCHMARK(BM_KnitPanelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
