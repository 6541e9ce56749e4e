#pragma once

#include "engine/core/Component.h"

namespace sk::engine {
class Text;
}

namespace sk {

// One slot label of the reward multiplier.
class RewardMultiplierItem : public engine::Component {
public:
    // Authored: the slot's label.
    engine::Text* multiplierText = nullptr;

    // Writes the label: the multiplier followed by "X" (1.5 gives "1.5X").
    void SetMultiplier(float multiplier);
};

} // namespace sk
