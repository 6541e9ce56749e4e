#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "levels/LevelWallData.h"

#include <glm/vec3.hpp>

#include <vector>

namespace sk {

class LevelWall;
class SpawnLevelController;

// Builds a level's walls when the level has loaded, as children of its own node, and keeps
// the list of walls that exist.
class LevelWallHolder : public engine::Component {
public:
    // The registered walls in order of registration, without duplicates.
    std::vector<LevelWall*> levelWallsList;
    // The wall template; its root carries a LevelWall.
    engine::Template wallTemplate;
    // Where the level record comes from; set by the scene builder.
    SpawnLevelController* spawnLevelController = nullptr;

    // LevelLoaded listener: builds the walls of the level record.
    void LoadEvents();
    // Destroys the registered walls (at the end of the frame) and creates one per entry.
    void SpawnLevelWalls(const std::vector<LevelWallData>& levelWallDataList);
    void AddToLevelWallsList(LevelWall* levelWall);
    void RemoveFromLevelWallsList(LevelWall* levelWall);
    // World positions of the registered walls in list order.
    std::vector<glm::vec3> GetLevelWallsPos();

    // Lifecycle: Awake joins the scene's context and connects LevelLoaded; OnDestroy leaves it.
    void Awake() override;
    void OnDestroy() override;
};

} // namespace sk
