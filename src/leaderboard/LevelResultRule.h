#pragma once

#include <cstdint>

namespace sk {

// How a won level turns into a success rate: the share of chest charges left and how fast
// it was won, weighted, mapped onto minRate..maxRate.
struct LevelResultRule {
    float minRate = 0.2f;
    float maxRate = 1.0f;
    // Weight of the chest part; the time part has the rest.
    float chestWeight = 0.5f;
    // Won within fastTime seconds: the whole time part; at slowTime or later: none.
    float fastTime = 30.0f;
    float slowTime = 180.0f;

    // The rate of a level won in `seconds` with chargesLeft of chargesAtStart chest charges.
    float SuccessRate(std::int32_t chargesAtStart, std::int32_t chargesLeft, float seconds) const;
};

} // namespace sk
