/*
 * Turns the live scene into record fields. The find methods query the scene anew on each call;
 * OverrideLevel collects the stands, runs the cover tests, copies the stands out and leaves the
 * walls to FindAndSaveLevelWalls. CreateLevel is the same pass over a default record, so a save
 * and a new level capture alike.
 */
#include "levels/editor/LevelCapture.h"

#include "engine/core/Scene.h"
#include "levels/LevelData.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"
#include "puzzle/RollerHolder.h"

#include <algorithm>

namespace sk {

std::vector<LevelStand*> LevelCapture::FindStands(const engine::Scene& scene) {
    std::vector<LevelStand*> stands;
    scene.FindObjectsOfType<LevelStand>(stands);
    return stands;
}

std::vector<LevelWall*> LevelCapture::FindWalls(const engine::Scene& scene) {
    std::vector<LevelWall*> walls;
    scene.FindObjectsOfType<LevelWall>(walls);
    return walls;
}

void LevelCapture::RunCoverTests(const engine::Scene& scene) {
    // A stand that is not a RollerHolder is skipped and keeps its state.
    for (LevelStand* stand : FindStands(scene))
        if (auto* holder = dynamic_cast<RollerHolder*>(stand)) holder->SetEnableState();
}

void LevelCapture::OverrideLevel(const engine::Scene& scene, LevelData& levelData) {
    // The old entries go first, so a second capture does not double the list.
    levelData.rollerHolderDataList.clear();
    const std::vector<LevelStand*> stands = FindStands(scene);
    // Every test runs before any entry is read: one stand's test never sees another's
    // result, only the scene's colliders.
    RunCoverTests(scene);
    // Starts at 0, which is therefore the lowest result: stands at y 0, 3 and 6 give 6, stands at
    // -3 and -1 give 0, and so does an empty scene.
    float highest = 0.0f;
    for (const LevelStand* stand : stands) {
        RollerHolderData entry;
        entry.position = stand->transform().Position();
        entry.firstColorType = stand->firstColorType;
        entry.secondColorType = stand->secondColorType;
        entry.enableToPick = stand->EnableToPick();
        entry.isWild = stand->isWild;
        entry.startWithoutSleeve = stand->startWithoutSleeve;
        levelData.rollerHolderDataList.push_back(entry);
        highest = std::max(highest, entry.position.y);
    }
    levelData.levelStartingHeight = highest;
    levelData.rollerHolderCount = static_cast<std::int32_t>(stands.size());
    FindAndSaveLevelWalls(scene, levelData);
}

LevelData LevelCapture::CreateLevel(const engine::Scene& scene) {
    LevelData level;
    OverrideLevel(scene, level);
    return level;
}

void LevelCapture::FindAndSaveLevelWalls(const engine::Scene& scene, LevelData& levelData) {
    levelData.levelWallDataList.clear();
    for (const LevelWall* wall : FindWalls(scene))
        levelData.levelWallDataList.push_back({wall->transform().Position(), wall->transform().LocalScale()});
}

} // namespace sk
