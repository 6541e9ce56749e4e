#pragma once

#include "engine/core/Component.h"

namespace sk::engine {
class Image;
class Text;
struct Sprite;
}

namespace sk {

// One gift slot on the wheel: its currency icon and amount.
class WheelGift : public engine::Component {
public:
    engine::Image* icon = nullptr;
    engine::Text* amountText = nullptr;

    // Shows the icon (aspect kept) and the amount.
    void SetData(const engine::Sprite* sprite, int giftAmount);
};

} // namespace sk
