/*
 * Builds a wall from the holder's template and offsets it by the height and number of the walls
 * found in the scene beforehand.
 */
#include "levels/editor/WallPlacement.h"

#include "engine/core/Scene.h"
#include "levels/LevelWall.h"
#include "levels/LevelWallHolder.h"
#include "levels/editor/LevelCapture.h"

namespace sk {

engine::GameObject& WallPlacement::SpawnLevelWall(LevelWallHolder& holder) {
    engine::Scene& scene = holder.scene();
    const std::vector<LevelWall*> walls = LevelCapture::FindWalls(scene);
    const LevelWall* highest = nullptr;
    for (const LevelWall* wall : walls)
        if (!highest || wall->transform().Position().y > highest->transform().Position().y) highest = wall;
    const float raise = highest ? highest->transform().Position().y + RaiseAboveHighest : 0.0f;
    engine::GameObject& wall = scene.Instantiate(holder.wallTemplate, &holder.transform());
    // The walls were gathered before the copy was made, so it doesn't count itself: two walls with
    // the highest at y 3 give a shift of (0, 8, 8.3).
    wall.transform().Translate({0.0f, raise, DepthPerWall * static_cast<float>(walls.size())});
    return wall;
}

} // namespace sk
