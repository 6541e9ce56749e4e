#pragma once

#include "levels/CameraMoveData.h"
#include "levels/ColorTypes.h"
#include "levels/LevelWallData.h"
#include "levels/RollerHolderData.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sk {

// One authored level. Fields are in stored order; readers take them directly. Records are
// shared and read-only at run time except the camera cursor currentCameraMoveDataIndex.
struct LevelData {
    // An authoring-time reference to a stand: yields the stand's current world position.
    using StandReference = std::function<glm::vec3()>;

    // The level's stands in authoring order; each becomes one stand at load.
    std::vector<RollerHolderData> rollerHolderDataList;
    // Extra stands the sewing chest may release in this level.
    std::int32_t spawnNewRollerCount = 0;
    // The level's walls.
    std::vector<LevelWallData> levelWallDataList;
    // Highest stand height (not below 0), recorded by the authoring tools; no run-time reader.
    float levelStartingHeight = 0.0f;
    // Number of stands; the level-end counter starts from it.
    std::int32_t rollerHolderCount = 0;
    // The level is taller than a screen and the camera descends through cameraMoveDataList.
    bool hasMultiplerFloors = false;
    // Camera heights: entry 0 at level start, entry k after the k-th descent.
    std::vector<CameraMoveData> cameraMoveDataList;
    // Run-time cursor into cameraMoveDataList: 0 at level load, +1 per descent.
    std::int32_t currentCameraMoveDataIndex = 0;
    // Open colour of the knitted chain at level start.
    ColorTypes levelStartingColorType = ColorTypes::Blue;
    // Shows the pointing hand.
    bool hasFingerTutorial = false;
    // The hand prefers the highest stands and also points at stands that must be reversed.
    bool showReversedRollers = false;
    // Shows the tutorial text box with levelTutorialText.
    bool hasTextTutorial = false;
    // How many times in all the hand is placed in this level.
    std::int32_t fingerShowAmount = 0;
    // Authoring-time stands the hand points at; not stored, only used to bake the positions.
    std::vector<StandReference> rollerHoldersToShow;
    // World positions baked from rollerHoldersToShow; entry 0 is the first hand position.
    std::vector<glm::vec3> rollerHoldersToShowPositions;
    // The tutorial sentence.
    std::string levelTutorialText;
    // This level introduces the sewing chest.
    bool revealSpawner = false;
    // This level introduces the wild (rainbow) spool.
    bool rainbowTutorial = false;

    // Authoring action: replaces rollerHoldersToShowPositions with the current positions of
    // rollerHoldersToShow, same length and order.
    void SetRollerHoldersToShowPosition();

    // Compares every stored field; rollerHoldersToShow is authoring-only and not compared.
    bool operator==(const LevelData& other) const;
};

} // namespace sk
