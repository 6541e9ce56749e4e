/*
 * Pins the countdown format on both sides of one hour, with negative times shown as zero.
 */
#include "util/CountdownText.h"

#include <gtest/gtest.h>

#include <utility>

namespace sk {
namespace {

TEST(CountdownText, SwitchesFromMinutesToHoursAtOneHour) {
    // Seconds are dropped from one hour up, and hours do not roll into days: 90061 = 25 * 3600 +
    // 61 gives 25h 1m.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0m 0s"},       {1, "0m 1s"},        {59, "0m 59s"},     {60, "1m 0s"},       {61, "1m 1s"},
        {605, "10m 5s"},    {3599, "59m 59s"},   {3600, "1h 0m"},    {3659, "1h 0m"},     {3660, "1h 1m"},
        {7322, "2h 2m"},    {86399, "23h 59m"},  {86400, "24h 0m"},  {90061, "25h 1m"},
        {-1, "0m 0s"},      {-4000, "0m 0s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(CountdownText(seconds), text) << seconds << " s";
}

} // namespace
} // namespace sk
