#pragma once

namespace sk {

// What the won-level screen asks of the reward multiplier it shows when rewards are on.
class IRewardMultiplier {
public:
    virtual ~IRewardMultiplier() = default;
    // Sets the base reward; called when the won-level screen opens.
    virtual void FillData() = 0;
    // Opens the multiplier; called once the screen's elements have popped in.
    virtual void AnimateOpen() = 0;
};

} // namespace sk
