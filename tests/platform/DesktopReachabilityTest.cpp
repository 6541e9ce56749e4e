/*
 * Checks that an override replaces the detected network state until it is cleared.
 */
#include "platform/DesktopReachability.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(DesktopReachabilityTest, OverrideWinsUntilCleared) {
    DesktopReachability reachability;
    // The real answer depends on the machine running the test, so it is remembered and not
    // assumed.
    const bool detected = reachability.IsNetworkAvailable();
    reachability.SetOverride(false);
    EXPECT_FALSE(reachability.IsNetworkAvailable());
    reachability.SetOverride(true);
    EXPECT_TRUE(reachability.IsNetworkAvailable());
    reachability.SetOverride(std::nullopt);
    EXPECT_EQ(reachability.IsNetworkAvailable(), detected);
}

} // namespace
} // namespace sk::platform
