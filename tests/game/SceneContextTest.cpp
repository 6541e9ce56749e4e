/*
 * Checks that managers are registered per scene and not shared across the program. An outer scene
 * with its own LevelWallHolder stays alive while a complete headless game is built, played and
 * destroyed beside it, and its registrations must come through unchanged.
 */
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

// Another program's scene (the editor's) with its own wall holder.
class SceneContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.BuildBatch([&] { holder = &scene.CreateObject("LevelWalls").AddComponent<LevelWallHolder>(); });
        ASSERT_EQ(scene.context().Get<LevelWallHolder>(), holder);
    }
    void TearDown() override { scene.Clear(); }
    LevelWall& AddWall() {
        LevelWall* wall = nullptr;
        scene.BuildBatch([&] { wall = &scene.CreateObject("Wall").AddComponent<LevelWall>(); });
        // Runs one frame after the batch, before the caller looks for the wall in the holder's
        // list.
        scene.Step(Frame);
        return *wall;
    }

    engine::Scene scene;
    LevelWallHolder* holder = nullptr;
};

TEST_F(SceneContextTest, AManagerLeavesItsScenesContextWhenDestroyed) {
    EXPECT_EQ(scene.context().Get<RollerManager>(), nullptr);
    // Immediate destruction matters here, as the context is queried on the next line with no frame
    // between.
    scene.DestroyImmediate(holder->gameObject());
    EXPECT_EQ(scene.context().Get<LevelWallHolder>(), nullptr);
}

TEST_F(SceneContextTest, AHeadlessGameBesideAnotherSceneSharesNoManagerWithIt) {
    const LevelData level = testing::Level({testing::Stand(ColorTypes::Red, ColorTypes::Blue, {0, 0, 0})}, ColorTypes::Blue);
    {
        HeadlessLevel game(testing::ShippedTuning(), level);
        ASSERT_TRUE(game.Start()) << game.Error();
        EXPECT_EQ(scene.context().Get<LevelWallHolder>(), holder);
        EXPECT_EQ(scene.context().Get<RollerManager>(), nullptr);
        // The game has built its level by now, so a wall of its own that reached the wrong holder
        // would show up in this list.
        EXPECT_TRUE(holder->levelWallsList.empty());
        EXPECT_EQ(game.PlayLine({0}).state, GameState::FinishSuccess);
    }
    // The game was destroyed at the end of the block; its managers leaving must not clear the
    // outer scene's entry.
    EXPECT_EQ(scene.context().Get<LevelWallHolder>(), holder);
    // New walls of the outer scene still find their holder.
    LevelWall& wall = AddWall();
    ASSERT_EQ(holder->levelWallsList.size(), 1u);
    EXPECT_EQ(holder->levelWallsList[0], &wall);
}

} // namespace
} // namespace sk
