/*
 * Rebuilds the walls when a level has loaded and tracks the ones that exist. The LevelLoaded event
 * leads to the controller's record, whose wall entries become copies of the template. New walls
 * are not listed here: each adds itself in its Start and removes itself in its OnDestroy.
 */
#include "levels/LevelWallHolder.h"

#include "engine/core/Scene.h"
#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "levels/LevelWall.h"
#include "levels/SpawnLevelController.h"

#include <algorithm>

namespace sk {

void LevelWallHolder::Awake() {
    sceneContext().Set(this);
    Connect<events::LevelLoaded>([this](const events::LevelLoaded&) { LoadEvents(); });
}

void LevelWallHolder::OnDestroy() {
    sceneContext().Clear(this);
}

void LevelWallHolder::LoadEvents() {
    if (!spawnLevelController) return;
    SpawnLevelWalls(spawnLevelController->GetLevelSpawnData().levelWallDataList);
}

void LevelWallHolder::SpawnLevelWalls(const std::vector<LevelWallData>& levelWallDataList) {
    // Destruction waits for the end of the frame, so no wall leaves the list while this loop walks
    // it.
    for (auto it = levelWallsList.rbegin(); it != levelWallsList.rend(); ++it)
        if (*it) scene().Destroy((*it)->gameObject());
    for (const LevelWallData& data : levelWallDataList) {
        engine::GameObject& wall = scene().Instantiate(wallTemplate, &transform());
        // Position is set in world space although the wall is a child of this node; scale is
        // local.
        wall.transform().SetPosition(data.position);
        wall.transform().SetLocalScale(data.scale);
    }
}

void LevelWallHolder::AddToLevelWallsList(LevelWall* levelWall) {
    if (levelWall && std::find(levelWallsList.begin(), levelWallsList.end(), levelWall) == levelWallsList.end())
        levelWallsList.push_back(levelWall);
}

void LevelWallHolder::RemoveFromLevelWallsList(LevelWall* levelWall) { std::erase(levelWallsList, levelWall); }

std::vector<glm::vec3> LevelWallHolder::GetLevelWallsPos() {
    // Null entries are dropped first because the loop below dereferences each pointer.
    std::erase(levelWallsList, nullptr);
    std::vector<glm::vec3> positions;
    positions.reserve(levelWallsList.size());
    for (LevelWall* wall : levelWallsList) positions.push_back(wall->transform().Position());
    return positions;
}

} // namespace sk
