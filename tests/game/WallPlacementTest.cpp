/*
 * Checks where a newly spawned wall goes. With no wall in the scene it takes the holder's
 * position; otherwise its height follows from the highest wall and its depth from the number of
 * walls.
 */
#include "levels/editor/WallPlacement.h"

#include "engine/core/Scene.h"
#include "levels/LevelWall.h"
#include "levels/LevelWallHolder.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

struct WallScene {
    WallScene() {
        engine::GameObject& object = scene.CreateObject("LevelWalls");
        // Kept away from the origin, with three different numbers, so that a result which ignored
        // the holder's position would show.
        object.transform().SetPosition({1.0f, 2.0f, 3.0f});
        holder = &object.AddComponent<LevelWallHolder>();
        holder->wallTemplate.name = "LevelWall";
        holder->wallTemplate.With<LevelWall>();
    }
    ~WallScene() { scene.Clear(); }
    // Sets no parent, so the second test also shows that walls count without having been placed
    // under the holder by hand.
    engine::GameObject& Wall(glm::vec3 position) {
        engine::GameObject& wall = scene.Instantiate(holder->wallTemplate);
        wall.transform().SetPosition(position);
        return wall;
    }

    engine::Scene scene;
    LevelWallHolder* holder = nullptr;
};

TEST(WallPlacement, TheFirstWallStaysWhereTheHolderMakesIt) {
    WallScene s;
    engine::GameObject& wall = WallPlacement::SpawnLevelWall(*s.holder);
    EXPECT_EQ(wall.transform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(wall.transform().Parent(), &s.holder->transform());
}

TEST(WallPlacement, ANewWallRisesFiveAboveTheHighestAndMovesBackPerWall) {
    WallScene s;
    s.Wall({0, -1.5f, 0});
    s.Wall({5, 4.0f, 0});
    s.Wall({-5, 4.0f, 0});  // a tie: the first found counts, the height is the same
    engine::GameObject& wall = WallPlacement::SpawnLevelWall(*s.holder);
    // x stays at the holder's 1, although the highest walls stand at 5 and -5. y is 2 + 4 + 5 =
    // 11, and z is 3 plus 4.15 for each of the three walls, 15.45.
    EXPECT_EQ(wall.transform().Position(), glm::vec3(1.0f, 2.0f + 4.0f + 5.0f, 3.0f + 4.15f * 3.0f));
}

} // namespace
} // namespace sk
