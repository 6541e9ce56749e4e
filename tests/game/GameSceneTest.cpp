#include "game_flow/GameScene.h"

#include "game_flow/EventManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameplayController.h"
#include "game_flow/SaveManager.h"
#include "game_flow/SpineDebug.h"
#include "input_camera/CameraController.h"
#include "levels/LevelWallHolder.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/ColorSetterManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sk {
namespace {

TEST(GameScene, BuildsEveryManagerAndLevelOneHeadless) {
    testing::GameFixture game;
    const GameSceneObjects& objects = game.BuildToMenu();
    for (const void* p : {static_cast<const void*>(objects.gameManager), static_cast<const void*>(objects.gameplayController),
                          static_cast<const void*>(objects.gameSettingsHandler), static_cast<const void*>(objects.saveManager),
                          static_cast<const void*>(objects.colorSetterManager),
                          static_cast<const void*>(objects.spawnLevelController),
                          static_cast<const void*>(objects.levelSpawner), static_cast<const void*>(objects.levelWallHolder),
                          static_cast<const void*>(objects.cameraController)})
        EXPECT_NE(p, nullptr);
    EXPECT_EQ(objects.gameManager->gameplayController, objects.gameplayController);
    EXPECT_EQ(objects.gameplayController->cameraController, objects.cameraController);
    EXPECT_EQ(SaveManager::Instance, objects.saveManager);
    EXPECT_EQ(LevelWallHolder::Instance, objects.levelWallHolder);
    EXPECT_EQ(ColorSetterManager::Instance->GetColorByColorType(ColorTypes::Indigo),
              game.data.palette.GetColorByColorType(ColorTypes::Indigo));

    nlohmann::json dump;
    DumpSpine(dump, *game.scene, objects, *game.context, &game.services->analytics.Events());
    EXPECT_EQ(dump["gameState"], "Menu");
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["levelIndex"], 0);
    EXPECT_EQ(dump["levelFile"], "Level1.json");
    ASSERT_EQ(dump["stands"].size(), 3u);
    EXPECT_EQ(dump["stands"][0]["first"], "Yellow");
    EXPECT_EQ(dump["stands"][0]["second"], "Blue");
    EXPECT_EQ(dump["stands"][0]["enableToPick"], true);
    EXPECT_EQ(dump["stands"][0]["sleeve"], false);
    EXPECT_EQ(dump["stands"][2]["position"], nlohmann::json::array({3.0, 0.0, 0.0}));
    ASSERT_EQ(dump["walls"].size(), 1u);
    EXPECT_EQ(dump["walls"][0]["scale"], nlohmann::json::array({10.0, 0.5, 3.0}));
    EXPECT_EQ(dump["liveCamera"], "StartCamera");
    EXPECT_EQ(dump["cameraHeight"], 0.0);
    EXPECT_EQ(dump["prefs"]["Level"], 1);
    EXPECT_TRUE(dump["analytics"].empty());
}

TEST(GameScene, TearingTheSceneDownEmptiesTheHubAndTheInstances) {
    {
        testing::GameFixture game;
        game.BuildToMenu();
        EXPECT_GT(EventManager::LevelLoaded.Count(), 0u);
        EXPECT_GT(EventManager::GameStateChanged.Count(), 0u);
    }
    EXPECT_EQ(EventManager::LevelLoaded.Count(), 0u);
    EXPECT_EQ(EventManager::GameStateChanged.Count(), 0u);
    EXPECT_EQ(EventManager::GameplayStarted.Count(), 0u);
    EXPECT_EQ(EventManager::ReadyForFirstLevel.Count(), 0u);
    EXPECT_EQ(GameManager::Instance, nullptr);
    EXPECT_EQ(SaveManager::Instance, nullptr);
    EXPECT_EQ(LevelWallHolder::Instance, nullptr);
    EXPECT_EQ(ColorSetterManager::Instance, nullptr);
}

TEST(GameScene, AScriptPlaysAndFinishesLevelsThroughTheDebugActions) {
    testing::GameFixture game;
    const GameSceneObjects& objects = game.BuildToMenu();

    DebugStart(objects);
    game.RunFor(1.2);  // the blend to the game camera
    nlohmann::json dump;
    DumpSpine(dump, *game.scene, objects, *game.context, &game.services->analytics.Events());
    EXPECT_EQ(dump["gameState"], "Gameplay");
    EXPECT_EQ(dump["liveCamera"], "GameCamera");

    game.RunFor(20.0);
    objects.gameplayController->FinishGameplay(true, GameplayController::SuccessFinishDelay);
    game.RunFor(1.0);
    EXPECT_EQ(game.State(), GameState::FinishSuccess);
    objects.gameManager->ReturnMenu();
    game.StepFrames(1);

    dump = nlohmann::json::object();
    DumpSpine(dump, *game.scene, objects, *game.context, &game.services->analytics.Events());
    EXPECT_EQ(dump["gameState"], "Menu");
    EXPECT_EQ(dump["level"], 2);
    EXPECT_EQ(dump["levelFile"], "Level2.json");
    EXPECT_EQ(dump["stands"].size(), game.data.levels.Levels()[1].rollerHolderDataList.size());
    EXPECT_EQ(dump["liveCamera"], "StartCamera");
    EXPECT_FLOAT_EQ(dump["prefs"]["TotalTime"].get<float>(), 21.0f);
    EXPECT_EQ(dump["analytics"], nlohmann::json::array({"GameStarted level=1", "GameFinished completed=1 score=0 level=1",
                                                         "Level:2:Time value=21",
                                                         "Level:2:TotalTime value=21"}));

    DebugGotoLevel(objects, 5);  // inactive in the menu: number and index only
    DebugRestartLevel(objects);
    EXPECT_EQ(objects.spawnLevelController->LevelFile(), "Level5.json");
    DebugNextLevel(objects);
    EXPECT_EQ(game.StoredLevel(), 6);
    EXPECT_EQ(objects.spawnLevelController->GetCurrentLevel(), &game.data.levels.Levels()[5]);
    DebugPrevLevel(objects);
    EXPECT_EQ(objects.spawnLevelController->LevelIndex(), 4);
    DebugClearPrefs(*game.context);
    EXPECT_FALSE(game.services->preferences.HasKey("Level"));
}

} // namespace
} // namespace sk
