/*
 * Builds the whole game scene without a window and checks that its parts are wired together, that
 * level content gets its look, and that faulty layout data is reported. Most tests go through
 * GameFixture, editing the loaded data or preferences before the build, since the build reads
 * them. DumpSpine turns the running game into JSON, so one call lets a test compare state, level,
 * stands, camera, preferences and analytics. The Debug functions move between levels as a script
 * would. Two helpers, PanelStitches and ExpectStandLook, hold the checks that are repeated over
 * stands and reloads.
 */
#include "scene/GameScene.h"

#include "PuzzleFixture.h"
#include "engine/core/Scene.h"
#include "levels/LevelWall.h"
#include "puzzle/ChestCounterVisual.h"
#include "puzzle/KnitPool.h"
#include "puzzle/PuzzleLook.h"
#include "puzzle/RollerColor.h"

#include "engine/ui/UiLayout.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"
#include "game_flow/SaveManager.h"
#include "input_camera/CameraController.h"
#include "levels/LevelWallHolder.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/GameplayController.h"
#include "scene/SpineDebug.h"
#include "screens/ScreenData.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sk {
namespace {

TEST(GameScene, BuildsEveryManagerAndLevelOneHeadless) {
    testing::GameFixture game;
    const GameSceneObjects& objects = game.BuildToMenu();
    // The pointers have unrelated types, so they are cast to const void* to fit in one list.
    for (const void* p : {static_cast<const void*>(objects.gameManager), static_cast<const void*>(objects.gameplayController),
                          static_cast<const void*>(objects.gameSettingsHandler), static_cast<const void*>(objects.saveManager),
                          static_cast<const void*>(objects.colorSetterManager),
                          static_cast<const void*>(objects.spawnLevelController),
                          static_cast<const void*>(objects.levelSpawner), static_cast<const void*>(objects.levelWallHolder),
                          static_cast<const void*>(objects.cameraController)})
        EXPECT_NE(p, nullptr);
    // Existing objects aren't enough: the managers must point at the same instances that the build
    // returned and that the scene context hands out.
    EXPECT_EQ(objects.gameManager->gameplayController, objects.gameplayController);
    EXPECT_EQ(objects.gameplayController->cameraController, objects.cameraController);
    const engine::SceneContext& context = game.scene->context();
    EXPECT_EQ(context.Get<SaveManager>(), objects.saveManager);
    EXPECT_EQ(context.Get<LevelWallHolder>(), objects.levelWallHolder);
    EXPECT_EQ(context.Get<ColorSetterManager>()->GetColorByColorType(ColorTypes::Indigo),
              game.data.palette.GetColorByColorType(ColorTypes::Indigo));

    nlohmann::json dump;
    DumpSpine(dump, *game.scene, objects, *game.context, &game.services->analytics.Events());
    EXPECT_EQ(dump["gameState"], "Menu");
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["levelIndex"], 0);
    // The level number counts from 1 and the index from 0, so level 1 is index 0 and its file is
    // Level1.json.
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
    // Build problems are collected in errors instead of stopping the build, so each one is turned
    // into a failure with its own text.
    for (const DataError& error : objects.errors) ADD_FAILURE() << error.ToString();
}

// Renames the element called `name` anywhere under `element`; false when there is none.
bool RenameElement(engine::UiLayoutElement& element, const std::string& name, const std::string& to) {
    // Depth first, stopping at the first match. Only one element is renamed, even if the name
    // occurs again further on.
    if (element.name == name) {
        element.name = to;
        return true;
    }
    for (engine::UiLayoutElement& child : element.children)
        if (RenameElement(child, name, to)) return true;
    return false;
}

TEST(GameScene, ALayoutLackingAnElementItsScreenBindsIsADataErrorNamingBoth) {
    struct Case {
        // A pointer to member lets each case name a layout before any fixture exists; it is
        // applied to that pass's own data below.
        engine::UiLayout ScreenData::Layouts::*layout;
        std::string element;
    };
    for (const Case& c : {Case{&ScreenData::Layouts::loading, "LoadingPanel.slider"},
                          Case{&ScreenData::Layouts::settings, "SettingsPanel.backButton"},
                          Case{&ScreenData::Layouts::finishSuccess, "FinishSuccessPanel.rewardMultiplier"}}) {
        SCOPED_TRACE(c.element);
        // A new fixture for each case keeps one case's renamed element from adding errors to the
        // next.
        testing::GameFixture game;
        engine::UiLayout& layout = game.data.screens.layouts.*c.layout;
        // The rename must succeed, or the layout would still be complete and the test would prove
        // nothing about a lacking element.
        ASSERT_TRUE(RenameElement(layout.root, c.element, c.element + "Renamed"));
        const GameSceneObjects& objects = game.Build();
        // Exactly one error: the lacking element is reported once, and it sets off no further
        // errors in the other screens.
        ASSERT_EQ(objects.errors.size(), 1u);
        EXPECT_EQ(objects.errors[0].file, layout.file);
        EXPECT_EQ(objects.errors[0].field, c.element);
        EXPECT_NE(objects.errors[0].ToString().find(c.element), std::string::npos);
    }
}

TEST(GameScene, ClearingTheSceneEmptiesItsHubAndItsContext) {
    testing::GameFixture game;
    game.BuildToMenu();
    // Both references stay usable after Clear, which empties the hub and the context but leaves
    // the Scene object itself in place.
    engine::EventHub& hub = game.scene->events();
    const engine::SceneContext& context = game.scene->context();
    // The counts are checked as non-zero first, so the zeros after Clear show a real removal.
    EXPECT_GT(hub.ListenerCount<events::LevelLoaded>(), 0u);
    EXPECT_GT(hub.ListenerCount<events::GameStateChanged>(), 0u);
    EXPECT_NE(context.Get<GameManager>(), nullptr);
    game.scene->Clear();
    EXPECT_EQ(hub.ListenerCount<events::LevelLoaded>(), 0u);
    EXPECT_EQ(hub.ListenerCount<events::GameStateChanged>(), 0u);
    EXPECT_EQ(hub.ListenerCount<events::GameplayStarted>(), 0u);
    EXPECT_EQ(hub.ListenerCount<events::ReadyForFirstLevel>(), 0u);
    EXPECT_EQ(context.Get<GameManager>(), nullptr);
    EXPECT_EQ(context.Get<SaveManager>(), nullptr);
    EXPECT_EQ(context.Get<LevelWallHolder>(), nullptr);
    EXPECT_EQ(context.Get<ColorSetterManager>(), nullptr);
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
    // The finish is delayed, so the state is read only after another second has run.
    objects.gameplayController->FinishGameplay(true, GameplayController::SuccessFinishDelay);
    game.RunFor(1.0);
    EXPECT_EQ(game.State(), GameState::FinishSuccess);
    objects.gameManager->ReturnMenu();
    game.StepFrames(1);

    // Starts from an empty object so that no key left by the first dump can satisfy the checks
    // below.
    dump = nlohmann::json::object();
    DumpSpine(dump, *game.scene, objects, *game.context, &game.services->analytics.Events());
    EXPECT_EQ(dump["gameState"], "Menu");
    // Finishing level 1 with success moves the stored number on, so returning to the menu builds
    // level 2.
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
    // In the menu the jump changes number and index alone; the restart then builds the level. From
    // level 5 (index 4), next gives number 6 and the entry at [5], and prev goes back to index 4.
    EXPECT_EQ(objects.spawnLevelController->LevelFile(), "Level5.json");
    DebugNextLevel(objects);
    EXPECT_EQ(game.StoredLevel(), 6);
    EXPECT_EQ(objects.spawnLevelController->GetCurrentLevel(), &game.data.levels.Levels()[5]);
    DebugPrevLevel(objects);
    EXPECT_EQ(objects.spawnLevelController->LevelIndex(), 4);
    DebugClearPrefs(*game.context);
    // Shows that clearing removes the key itself, and doesn't merely reset the level to 1.
    EXPECT_FALSE(game.services->preferences.HasKey("Level"));
}

// Stitches on the panel's moving parent.
int PanelStitches(const GameSceneObjects& objects) {
    // Looks at direct children only and counts those with a Knit, so other objects under the
    // parent don't disturb the number.
    engine::Transform& parent = objects.knitPlacementManager->knitPlacementParent->GetTransform();
    int count = 0;
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->gameObject().GetComponent<Knit>()) ++count;
    return count;
}

// Every built stand carries the look: the spool body, the yarn painted in its own colours,
// the sleeve, and a cradle.
void ExpectStandLook(const RollerHolder& stand, const AuthoredData& data) {
    const Roller* roller = stand.GetRoller();
    // An ASSERT leaves this helper but not the calling test, so a caller's loop still checks the
    // remaining stands. It also guards the dereferences that follow.
    ASSERT_NE(roller, nullptr);
    ASSERT_NE(roller->GetSpoolMeshRenderer(), nullptr);
    EXPECT_EQ(roller->GetSpoolMeshRenderer()->GetMesh(), data.look.spoolBody);
    ASSERT_NE(roller->_sleeveObject, nullptr);
    const auto* color = roller->GetComponent<RollerColor>();
    ASSERT_NE(color, nullptr);
    ASSERT_NE(color->yarnRenderer, nullptr);
    EXPECT_EQ(color->yarnRenderer->GetMesh(), data.look.spoolYarn);
    ASSERT_NE(color->SpawnedMaterial(), nullptr);
    // The renderer must draw with the very material this roller spawned. Comparing pointers
    // catches a stand that shares another one's material, even when the colours agree.
    EXPECT_EQ(color->yarnRenderer->SharedMaterial(), color->SpawnedMaterial().get());
    // A wild stand is exempt, because its yarn isn't tied to the stand's first colour.
    if (!stand.isWild) {
        EXPECT_EQ(color->SpawnedMaterial()->GetColor(RollerColor::ColorA),
                  data.palette.GetColorByColorType(stand.firstColorType));
    }
    EXPECT_NE(stand.GetTransform().Find("StandBase"), nullptr);
}

TEST(GameScene, EveryStandShelfAndTheChestIsDrawnAndEachLoadStartsAFullPanel) {
    testing::GameFixture game;
    // Both the chest's count and the preference are set before the build, so the first load
    // already sees them.
    game.data.levels.Levels()[0].spawnNewRollerCount = 3;
    game.services->preferences.SetInt("revealSpawner", 1);  // the chest has been introduced
    const GameSceneObjects& objects = game.BuildToMenu();
    ASSERT_EQ(objects.rollerManager->rollerHolderList.size(), 3u);
    for (const RollerHolder* stand : objects.rollerManager->rollerHolderList) ExpectStandLook(*stand, game.data);

    std::vector<LevelWall*> walls;
    game.scene->FindObjectsOfType(walls);
    // An empty list would let the loop below pass without checking a single shelf.
    ASSERT_FALSE(walls.empty());
    for (const LevelWall* wall : walls) {
        const engine::Transform* shelf = wall->transform().Find("Shelf");
        ASSERT_NE(shelf, nullptr);
        EXPECT_EQ(shelf->gameObject().GetComponent<engine::MeshRenderer>()->GetMesh(), game.data.look.shelf);
    }
    const auto* counter = objects.rollerSpawner->GetComponentInChildren<ChestCounterVisual>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->ShownCount(), 3);

    // The panel's parent resets before the grid lays the start stitches, on every load.
    const int startStitches = objects.knitPlacementManager->GetSettings().startKnitCount;
    // Taken once the first level's start stitches are on the panel. Later loads must return to
    // exactly this number: more would mean extra stitches were made, fewer that some didn't come
    // back to the pool.
    const int spare = objects.knitPool->SpareCount();
    // The checks come before the restart, so the first pass sees the initial build and the next
    // two see reloads.
    for (int load = 0; load < 3; ++load) {
        EXPECT_EQ(objects.knitPlacementManager->CurrentIndex(), startStitches);
        EXPECT_EQ(PanelStitches(objects), startStitches);
        EXPECT_EQ(objects.knitPool->SpareCount(), spare) << "no stitch made or lost by a reload";
        objects.gameplayController->RestartLevel();
        game.StepFrames(1);
    }
}

TEST(GameScene, AStandReleasedByTheChestIsBuiltWithTheLook) {
    testing::PuzzleFixture f;
    f.Play(testing::Level({testing::Stand(ColorTypes::Red, ColorTypes::Blue, {0, 0, 0})}, ColorTypes::Green, 1));
    f.TapChest();
    // Gives the chest time to release its stand before LastReleased is read.
    f.Run(1.0);
    const RollerHolder* released = f.Chest().LastReleased();
    ASSERT_NE(released, nullptr);
    // This stand is created during play, not with the level, yet it must pass the same checks as
    // the stands built at load.
    ExpectStandLook(*released, f.game.data);
}

} // namespace
} // namespace sk
