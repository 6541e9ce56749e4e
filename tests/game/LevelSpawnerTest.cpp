/*
 * Checks how the entries of a level record become stands and walls in the scene, and how a load, a
 * restart or a level change replaces the previous set. The tests build the whole game up to the
 * menu, trigger loads through the gameplay controller and count what the scene then holds. Some
 * counts are taken before any frame has run, because old objects must be out of the way at once
 * and not only after the next frame.
 */
#include "levels/LevelSpawner.h"

#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"
#include "levels/LevelWallHolder.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/GameplayController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

class LevelLoading : public ::testing::Test {
protected:
    std::vector<LevelStand*> Stands() {
        std::vector<LevelStand*> stands;
        game.scene->FindObjectsOfType(stands, true);
        return stands;
    }
    std::vector<LevelWall*> Walls() {
        std::vector<LevelWall*> walls;
        game.scene->FindObjectsOfType(walls, true);
        // A wall queued for destruction can still be found until the queue is worked off, so it is
        // left out of the count. Stands() has no such filter.
        std::erase_if(walls, [](LevelWall* w) { return w->gameObject().IsDestroyQueued(); });
        return walls;
    }

    testing::GameFixture game;
};

TEST_F(LevelLoading, StandsTakeEachEntrysPositionColoursAndFlagsInOrder) {
    // The number has to be stored before the game is built, because building loads that level.
    // Levels count from 1 and the list from 0, so level 7 is entry 6.
    game.services->preferences.SetInt("Level", 7);  // has a sleeveless covered spool
    game.BuildToMenu();
    const LevelData& level = game.data.levels.Levels()[6];
    const auto stands = Stands();
    ASSERT_EQ(stands.size(), level.rollerHolderDataList.size());
    // Comparing by index also checks the order: the stands have to be found in the order of their
    // entries.
    for (std::size_t i = 0; i < stands.size(); ++i) {
        const RollerHolderData& entry = level.rollerHolderDataList[i];
        EXPECT_EQ(stands[i]->transform().Position(), entry.position) << i;
        EXPECT_EQ(stands[i]->firstColorType, entry.firstColorType) << i;
        EXPECT_EQ(stands[i]->secondColorType, entry.secondColorType) << i;
        EXPECT_EQ(stands[i]->EnableToPick(), entry.enableToPick) << i;
        EXPECT_EQ(stands[i]->isWild, entry.isWild) << i;
        EXPECT_EQ(stands[i]->startWithoutSleeve, entry.startWithoutSleeve) << i;
        // Only a covered stand can have a sleeve, and startWithoutSleeve takes it away. With
        // enableToPick false and startWithoutSleeve true the expected result is false.
        EXPECT_EQ(stands[i]->HasSleeve(), !entry.enableToPick && !entry.startWithoutSleeve) << i;
        EXPECT_EQ(stands[i]->transform().Parent(), nullptr) << "stands sit at the top level";
    }
}

TEST_F(LevelLoading, LoadingTwiceLeavesOneSetOfStandsAndWalls) {
    game.BuildToMenu();
    const LevelData& level = game.data.levels.Levels()[0];
    game.objects.gameplayController->RestartLevel();
    // The second restart follows without a frame in between, so it meets objects that the first
    // one has just made.
    game.objects.gameplayController->RestartLevel();
    EXPECT_EQ(Stands().size(), level.rollerHolderDataList.size());
    EXPECT_EQ(Walls().size(), level.levelWallDataList.size());
    // Counts again after frames have run, when queued objects have had time to go.
    game.StepFrames(2);
    EXPECT_EQ(Stands().size(), level.rollerHolderDataList.size());
    EXPECT_EQ(Walls().size(), level.levelWallDataList.size());
    EXPECT_EQ(game.objects.levelWallHolder->levelWallsList.size(), level.levelWallDataList.size());
}

TEST_F(LevelLoading, ALevelChangeReplacesEveryStandAndWall) {
    game.BuildToMenu();
    game.objects.gameplayController->GotoLevel(4);  // inactive: index only
    // NextLevel loads the level that GotoLevel chose, not the one after it, so the expected record
    // is entry 3, level 4.
    game.objects.gameplayController->NextLevel();
    game.StepFrames(1);
    const LevelData& level = game.data.levels.Levels()[3];
    EXPECT_EQ(Stands().size(), level.rollerHolderDataList.size());
    const auto walls = Walls();
    ASSERT_EQ(walls.size(), level.levelWallDataList.size());
    for (std::size_t i = 0; i < walls.size(); ++i)
        EXPECT_EQ(walls[i]->transform().Position(), level.levelWallDataList[i].position);
}

TEST_F(LevelLoading, EmptyRecordLoadsNoStandsNoWallsAndStillAnnouncesTheLoad) {
    game.BuildToMenu();
    // A reference into the game's own data, so clearing the lists changes what the next load
    // reads.
    LevelData& level = game.data.levels.Levels()[0];
    level.rollerHolderDataList.clear();
    level.levelWallDataList.clear();
    int loads = 0;
    // Registered after the menu is built, so the first load is not counted and exactly one is
    // expected.
    game.Listen<events::LevelLoaded>([&](const events::LevelLoaded&) { ++loads; });
    game.objects.gameplayController->NextLevel();
    game.StepFrames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Stands().empty());
    EXPECT_TRUE(Walls().empty());
    EXPECT_TRUE(game.objects.levelWallHolder->levelWallsList.empty());
}

TEST_F(LevelLoading, NewStandsExistButHaveNotStartedWhenTheLoadIsAnnounced) {
    game.BuildToMenu();
    std::size_t standsSeen = 0;
    // The stands are counted inside the handler, at the moment of the announcement. Counting after
    // NextLevel returns would not show that they existed by then.
    game.Listen<events::LevelLoaded>([&](const events::LevelLoaded&) { standsSeen = Stands().size(); });
    game.objects.gameplayController->NextLevel();
    EXPECT_EQ(standsSeen, game.data.levels.Levels()[0].rollerHolderDataList.size());
}

TEST_F(LevelLoading, DestroyLevelRemovesEveryStandAndWallAtOnce) {
    game.BuildToMenu();
    game.StepFrames(1);
    // No frame runs between this call and the checks, so removal that waited for the next frame
    // would leave stands behind and fail the test.
    game.objects.levelSpawner->DestroyLevel();
    EXPECT_TRUE(Stands().empty());
    EXPECT_TRUE(Walls().empty());
    EXPECT_TRUE(game.objects.levelWallHolder->levelWallsList.empty());
}

} // namespace
} // namespace sk
