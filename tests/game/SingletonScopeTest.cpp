/*
 * Checks that a headless game can run beside a live scene without disturbing that scene's
 * singletons. The fixture builds an outer scene whose wall holder has claimed the static Instance;
 * the tests then open a scope or a whole game in an inner block, look at the Instances there, and
 * look again once the block has ended and its destructors have run.
 */
#include "levels/solver/SingletonScope.h"

#include "engine/core/Scene.h"
#include "levels/LevelWall.h"
#include "levels/LevelWallHolder.h"
#include "levels/solver/HeadlessLevel.h"
#include "puzzle/RollerManager.h"

#include "LevelRecords.h"
#include "ShippedTuning.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// Another program's scene (the editor's) with its own wall holder, the Instance it set.
class SingletonScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.BuildBatch([&] { holder = &scene.CreateObject("LevelWalls").AddComponent<LevelWallHolder>(); });
        ASSERT_EQ(LevelWallHolder::Instance, holder);
    }
    void TearDown() override { scene.Clear(); }
    LevelWall& AddWall() {
        LevelWall* wall = nullptr;
        scene.BuildBatch([&] { wall = &scene.CreateObject("Wall").AddComponent<LevelWall>(); });
        // The step gives the new wall its first frame, in which it can join its holder's list.
        scene.Step(Frame);
        return *wall;
    }

    engine::Scene scene;
    // Owned by the scene; a plain pointer kept to compare with Instance.
    LevelWallHolder* holder = nullptr;
};

TEST_F(SingletonScopeTest, ClearsTheSingletonsForItsLifetimeAndPutsThemBack) {
    {
        SingletonScope scope;
        EXPECT_EQ(LevelWallHolder::Instance, nullptr);
        EXPECT_EQ(RollerManager::Instance, nullptr);
    }
    EXPECT_EQ(LevelWallHolder::Instance, holder);
    EXPECT_EQ(RollerManager::Instance, nullptr) << "one that was not set stays unset";
}

TEST_F(SingletonScopeTest, AHeadlessGameLeavesTheOuterSceneWorking) {
    // A single (Red, Blue) spool with Blue to start, so tapping stand 0 alone wins.
    const LevelData level = testing::Level({testing::Stand(ColorTypes::Red, ColorTypes::Blue, {0, 0, 0})}, ColorTypes::Blue);
    {
        HeadlessLevel game(testing::ShippedTuning(), level);
        ASSERT_TRUE(game.Start()) << game.Error();
        // The game's own holder and manager, with the game's walls.
        ASSERT_NE(LevelWallHolder::Instance, nullptr);
        EXPECT_NE(LevelWallHolder::Instance, holder);
        EXPECT_EQ(LevelWallHolder::Instance->levelWallsList.size(), level.levelWallDataList.size());
        EXPECT_NE(RollerManager::Instance, nullptr);
        EXPECT_EQ(game.PlayLine({0}).state, GameState::FinishSuccess);
    }
    EXPECT_EQ(LevelWallHolder::Instance, holder);
    EXPECT_EQ(RollerManager::Instance, nullptr);
    // New walls of the outer scene still find their holder.
    LevelWall& wall = AddWall();
    // Exactly one: the headless game's walls must not have ended up in the outer holder's list.
    ASSERT_EQ(holder->levelWallsList.size(), 1u);
    EXPECT_EQ(holder->levelWallsList[0], &wall);
}

} // namespace
} // namespace sk
