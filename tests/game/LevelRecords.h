#pragma once

// Level records the puzzle and solver tests build in code: stands and a level around them.

#include "levels/LevelData.h"

#include <utility>
#include <vector>

namespace sk::testing {

// A stand of a test level.
inline RollerHolderData Stand(ColorTypes first, ColorTypes second, glm::vec3 position, bool free = true,
                              bool wild = false, bool withoutSleeve = false) {
    RollerHolderData data;
    data.firstColorType = first;
    data.secondColorType = second;
    data.position = position;
    data.enableToPick = free;
    data.isWild = wild;
    data.startWithoutSleeve = withoutSleeve;
    return data;
}

// A level of the given stands, opening with `start`, with `charges` chest charges, a base
// shelf under the bottom row at y = 0 and then `extraWalls`.
inline LevelData Level(std::vector<RollerHolderData> stands, ColorTypes start, int charges = 0,
                       std::vector<LevelWallData> extraWalls = {}) {
    LevelData level;
    level.rollerHolderDataList = std::move(stands);
    level.rollerHolderCount = static_cast<int>(level.rollerHolderDataList.size());
    level.spawnNewRollerCount = charges;
    level.levelStartingColorType = start;
    level.cameraMoveDataList = {CameraMoveData{0.0f}};
    level.levelWallDataList = {LevelWallData{{0.0f, -1.5f, 0.0f}, {10.0f, 0.5f, 3.0f}}};
    for (const LevelWallData& wall : extraWalls) level.levelWallDataList.push_back(wall);
    return level;
}

} // namespace sk::testing
