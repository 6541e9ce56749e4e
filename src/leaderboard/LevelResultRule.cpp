/*
 * Clamps the chest and time shares to 0..1 before mixing them, so the rate stays within
 * minRate..maxRate while chestWeight is within 0..1.
 */
#include "leaderboard/LevelResultRule.h"

#include <algorithm>

namespace sk {

float LevelResultRule::SuccessRate(std::int32_t chargesAtStart, std::int32_t chargesLeft, float seconds) const {
    // A level that starts without charges gets the whole chest part, which also avoids a division
    // by zero.
    const float chest = chargesAtStart > 0
                            ? std::clamp(static_cast<float>(chargesLeft) / static_cast<float>(chargesAtStart), 0.0f, 1.0f)
                            : 1.0f;
    // slowTime must be greater than fastTime. With the defaults, 105 seconds give 75 / 150 = 0.5;
    // with half the charges left the rate is 0.2 + 0.8 * 0.5 = 0.6.
    const float speed = std::clamp((slowTime - seconds) / (slowTime - fastTime), 0.0f, 1.0f);
    const float share = chestWeight * chest + (1.0f - chestWeight) * speed;
    return minRate + (maxRate - minRate) * share;
}

} // namespace sk
