/*
 * Bakes the authoring references of a level into plain positions and compares two records by their
 * stored fields.
 */
#include "levels/LevelData.h"

#include <tuple>

namespace sk {

void LevelData::SetRollerHoldersToShowPosition() {
    rollerHoldersToShowPositions.clear();
    for (const StandReference& stand : rollerHoldersToShow) {
        // Calling an empty std::function throws, so an empty reference bakes the origin instead
        // and entry k still belongs to reference k.
        rollerHoldersToShowPositions.push_back(stand ? stand() : glm::vec3(0.0f));
    }
}

bool LevelData::operator==(const LevelData& other) const {
    const auto stored = [](const LevelData& l) {
        // A stored field left out of this list would let differing records compare equal.
        return std::tie(l.rollerHolderDataList, l.spawnNewRollerCount, l.levelWallDataList, l.levelStartingHeight,
                        l.rollerHolderCount, l.hasMultiplerFloors, l.cameraMoveDataList,
                        l.currentCameraMoveDataIndex, l.levelStartingColorType, l.hasFingerTutorial,
                        l.showReversedRollers, l.hasTextTutorial, l.fingerShowAmount, l.rollerHoldersToShowPositions,
                        l.levelTutorialText, l.revealSpawner, l.rainbowTutorial);
    };
    return stored(*this) == stored(other);
}

} // namespace sk
