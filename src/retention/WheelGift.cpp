/*
 * Fills one gift slot's picture and number; an icon or text that is not set is skipped.
 */
#include "retention/WheelGift.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace sk {

void WheelGift::SetData(const engine::Sprite* sprite, int giftAmount) {
    if (icon) {
        icon->preserveAspect = true;
        icon->sprite = sprite;
    }
    if (amountText) amountText->SetText(std::to_string(giftAmount));
}

} // namespace sk
