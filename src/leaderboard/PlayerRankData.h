#pragma once

#include <cstdint>

namespace sk {

// A rank change handed to the board: the final score is startPoint + scoreIncrease, and
// endRank is never greater than startRank.
struct PlayerRankData {
    std::int32_t startRank = 0;
    std::int32_t endRank = 0;
    std::int32_t startPoint = 0;
    std::int32_t scoreIncrease = 0;
};

} // namespace sk
