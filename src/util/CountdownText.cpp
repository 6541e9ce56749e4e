/*
 * Formats seconds as two units and drops what is smaller than the second.
 */
#include "util/CountdownText.h"

namespace sk {

std::string CountdownText(std::int64_t seconds) {
    constexpr std::int64_t secondsPerMinute = 60;
    constexpr std::int64_t secondsPerHour = 60 * secondsPerMinute;
    if (seconds < 0) seconds = 0;
    // 7500 gives 2h, and its remainder 300 gives 5m; 3599 still reads 59m 59s.
    if (seconds >= secondsPerHour) {
        return std::to_string(seconds / secondsPerHour) + "h " +
               std::to_string(seconds % secondsPerHour / secondsPerMinute) + "m";
    }
    return std::to_string(seconds / secondsPerMinute) + "m " + std::to_string(seconds % secondsPerMinute) + "s";
}

} // namespace sk
