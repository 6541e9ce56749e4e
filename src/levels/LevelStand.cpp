/*
 * Copies a record entry's colours and flags onto a stand.
 */
#include "levels/LevelStand.h"

namespace sk {

void LevelStand::ApplyRecord(const RollerHolderData& data) {
    firstColorType = data.firstColorType;
    secondColorType = data.secondColorType;
    // The setter is virtual, so a derived stand can pass the flag on.
    SetEnableToPick(data.enableToPick);
    isWild = data.isWild;
    startWithoutSleeve = data.startWithoutSleeve;
}

} // namespace sk
