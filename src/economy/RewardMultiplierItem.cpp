/*
 * Writes one slot's multiplier as a label, and does nothing when no label is set.
 */
#include "economy/RewardMultiplierItem.h"

#include "economy/NumberText.h"
#include "engine/ui/Text.h"

namespace sk {

void RewardMultiplierItem::SetMultiplier(float multiplier) {
    if (multiplierText) multiplierText->SetText(FormatNumber(multiplier) + "X");
}

} // namespace sk
