/*
 * Checks how a wall holder turns position and scale records into wall objects and keeps its list
 * of them up to date. Each test builds the game to the menu, takes the holder from the built
 * scene, spawns or destroys walls, and then steps frames, since neither change shows in the list
 * before a frame has run.
 */
#include "levels/LevelWallHolder.h"

#include "engine/core/Scene.h"
#include "levels/LevelWall.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class LevelWalls : public ::testing::Test {
protected:
    void SetUp() override {
        game.BuildToMenu();
        holder = game.objects.levelWallHolder;
    }

    testing::GameFixture game;
    LevelWallHolder* holder = nullptr;
};

TEST_F(LevelWalls, WallsUnderAScaledHolderKeepTheRecordsPositionAndScale) {
    // The odd scale and offset tell world placement from local. The second record's x of 3, taken
    // as a local position, would land at 5 + 2 * 3 = 11, while the test wants 3 in world space.
    // The scale is checked as a local value and so is not divided by the holder's.
    holder->transform().SetLocalScale({2.0f, 3.0f, 0.5f});
    holder->transform().SetPosition({5.0f, -1.0f, 2.0f});
    const std::vector<LevelWallData> walls = {{{0.0f, -1.5f, 0.0f}, {10.0f, 0.5f, 3.0f}},
                                              {{3.0f, 4.5f, -6.0f}, {1.0f, 0.5f, 16.0f}}};
    holder->SpawnLevelWalls(walls);
    game.StepFrames(2);
    ASSERT_EQ(holder->levelWallsList.size(), 2u);
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const engine::Transform& wall = holder->levelWallsList[i]->transform();
        EXPECT_EQ(wall.Parent(), &holder->transform());
        EXPECT_NEAR(wall.Position().x, walls[i].position.x, 1e-4f);
        EXPECT_NEAR(wall.Position().y, walls[i].position.y, 1e-4f);
        EXPECT_NEAR(wall.Position().z, walls[i].position.z, 1e-4f);
        EXPECT_EQ(wall.LocalScale(), walls[i].scale);
    }
    EXPECT_EQ(holder->GetLevelWallsPos().size(), 2u);
}

TEST_F(LevelWalls, WallsJoinTheListOnTheirFirstFrameAndOldOnesGoAtTheEndOfTheFrame) {
    const auto before = holder->levelWallsList;
    // Building to the menu has already left one wall in the list, which the spawn below must
    // replace.
    ASSERT_EQ(before.size(), 1u);
    holder->SpawnLevelWalls({{{1.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 1.0f}}, {{4.0f, 5.0f, 6.0f}, {1.0f, 1.0f, 1.0f}}});
    // Straight after the spawn the list is unchanged: the new walls are not in it yet and the old
    // one has not left.
    EXPECT_EQ(holder->levelWallsList, before);
    game.StepFrames(1);
    ASSERT_EQ(holder->levelWallsList.size(), 2u);
    EXPECT_EQ(holder->GetLevelWallsPos(), (std::vector<glm::vec3>{{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}}));
}

TEST_F(LevelWalls, PositionsAfterDestroyingSomeWallsAreOnlyThoseThatExist) {
    holder->SpawnLevelWalls({{{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
                             {{2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
                             {{3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}});
    game.StepFrames(1);
    // Takes out the middle wall, so the expected result also shows that the remaining ones keep
    // their order.
    game.scene->Destroy(holder->levelWallsList[1]->gameObject());
    game.StepFrames(1);
    EXPECT_EQ(holder->GetLevelWallsPos(), (std::vector<glm::vec3>{{1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}));
}

TEST_F(LevelWalls, RegistrationHasNoDuplicates) {
    game.StepFrames(1);
    LevelWall* wall = holder->levelWallsList.at(0);
    holder->AddToLevelWallsList(wall);
    EXPECT_EQ(holder->levelWallsList.size(), 1u);
    holder->RemoveFromLevelWallsList(wall);
    // Removing a wall that is no longer listed must do nothing. The object itself lives on, which
    // is why its scale can still be tested below.
    holder->RemoveFromLevelWallsList(wall);
    EXPECT_TRUE(holder->levelWallsList.empty());
    wall->transform().SetLocalScale({4.0f, 4.0f, 4.0f});
    wall->ResetScale();
    EXPECT_EQ(wall->transform().LocalScale(), glm::vec3(1.0f));
}

} // namespace
} // namespace sk
