#pragma once

namespace sk::engine {
class GameObject;
}

namespace sk {

class LevelWallHolder;

// Adds a wall in the authoring scene above the walls there are.
class WallPlacement {
public:
    WallPlacement() = delete;

    // Each new wall is raised this much above the highest one and moved this far back per
    // wall there already is.
    static constexpr float RaiseAboveHighest = 5.0f;
    static constexpr float DepthPerWall = 4.15f;

    // A copy of the holder's wall template under the holder, moved from where it was made by
    // (0, h, 4.15 n): n walls in the scene, h the highest one's height plus 5 (the first found
    // wins a tie), or 0 with no wall yet. Returns the new wall's object.
    static engine::GameObject& SpawnLevelWall(LevelWallHolder& holder);
};

} // namespace sk
