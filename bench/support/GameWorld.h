#pragma once

// The headless game scene built from the shipped data, with test services and a fixed-step
// driver, optionally rendering every step to the null device: the common part of the puzzle
// and knitting benchmarks.

#include "engine/core/FixedStepDriver.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiFrame.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/TestServices.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/GameplayController.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementManager.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

#include <memory>

namespace sk::bench {

// count stands in rows of ten on one shelf, colours in turn; the bottom row is free.
inline LevelData GridLevel(int count) {
    LevelData level;
    for (int i = 0; i < count; ++i) {
        RollerHolderData stand;
        stand.firstColorType = static_cast<ColorTypes>(i % 4);
        stand.secondColorType = static_cast<ColorTypes>((i + 1) % 4);
        stand.position = {-13.5f + 3.0f * static_cast<float>(i % 10), 3.0f * static_cast<float>(i / 10), 0.0f};
        stand.enableToPick = i < 10;
        level.rollerHolderDataList.push_back(stand);
    }
    level.rollerHolderCount = count;
    level.levelStartingColorType = ColorTypes::Blue;
    level.cameraMoveDataList = {CameraMoveData{0.0f}};
    level.levelWallDataList = {LevelWallData{{0.0f, -1.5f, 0.0f}, {30.0f, 0.5f, 3.0f}}};
    return level;
}

// Twelve one-colour stands in three columns of four on one shelf; the bottom row is free.
inline LevelData TwelveStandLevel() {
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


struct GameWorld {
    std::unique_ptr<platform::TestServices> services = platform::MakeTestServices();
    AuthoredData data;
    std::unique_ptr<PlayerPrefKeys> prefs;
    std::unique_ptr<LevelSaveData> levelSave;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::unique_ptr<engine::FixedStepDriver> driver = std::make_unique<engine::FixedStepDriver>(*scene);
    engine::NullRenderDevice device;
    engine::RenderSystem renderer{device};
    engine::UiBatch ui;
    engine::UiFrame uiFrame;
    GameSceneObjects objects;

    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
    GameWorld() = default;
    ~GameWorld() { scene->Clear(); }

    // Loads the shipped data (false when it does not load); change data or prefs before Build.
    bool Load() {
        auto loaded = AuthoredData::Load(SK_SOURCE_DIR "/data");
        if (!loaded.Ok()) return false;
        data = std::move(loaded.Value());
        // A player who has met the sewing chest: it is in the scene from the start.
        services->preferences.SetInt("revealSpawner", 1);
        return true;
    }

    // Builds the scene on a 540x960 screen, runs to the menu, starts play and waits for the
    // game camera; false when the game does not get there.
    bool BuildAndStart() {
        scene->input().SetScreen(540, 960, 160.0f);
        prefs = std::make_unique<PlayerPrefKeys>(services->preferences, services->clock, services->localization);
        levelSave = std::make_unique<LevelSaveData>(services->preferences);
        context = std::make_unique<GameContext>(GameContext{services->Services(), data, *prefs, *levelSave});
        objects = BuildGameScene(*scene, *context);
        if (!driver->RunUntil([this] { return State() == GameState::Menu; }, 600)) return false;
        objects.gameManager->CheckConnectionAndStartGameplay();
        driver->RunFor(1.5);
        return State() == GameState::Gameplay;
    }

    // From now on every scene step also renders the frame to the null device.
    void RenderEachStep() {
        scene->SetRenderHook([this](engine::Scene& s) { renderer.Render(s); });
    }
    // The same with the UI laid out and batched first, as the app's frame does.
    void RenderEachStepWithUi() {
        renderer.SetUiBatch(&ui);
        scene->SetRenderHook([this](engine::Scene& s) {
            uiFrame.Build(s, ui, &device);
            renderer.Render(s);
        });
    }

    // Knits the panel up to stitches the way the knitting routine lays them (set
    // data.knit.knitPoolSize to at least stitches before Build) and lets it settle; false
    // when the pool runs out.
    bool FillPanel(int stitches) {
        KnitPlacementManager& grid = *objects.knitPlacementManager;
        CylinderBetweenPoints& thread = *objects.thread;
        thread.meshRenderer->SetEnabled(true);
        thread.updateContinuously = true;
        for (int i = grid.CurrentIndex(); i < stitches; ++i) {
            Knit* knit = grid.PlaceKnit(true);
            if (!knit) return false;
            const auto color = static_cast<ColorTypes>(i / 30 % ColorTypesSize);
            knit->SetMaterialColor(data.palette.GetColorByColorType(color), data.palette.GetColorShadowByColorType(color));
            if (i % 3 == 0) driver->StepFrames(1);
        }
        driver->RunFor(1.0);  // pops and slides settle
        return true;
    }

    GameState State() const { return objects.gameManager ? objects.gameManager->CurrentGameState() : GameState::None; }
};

} // namespace sk::bench
