/*
 * Checks the two helpers that work out a stand's place from its surroundings, one from the other
 * stands and one from the walls. Both return an empty optional when there is nothing to measure
 * against, which includes a list holding only the stand itself.
 */
#include "levels/editor/StandPlacement.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(StandPlacement, SnapsThreeAboveTheNearestOtherStandInItsColumn) {
    const std::vector<glm::vec3> stands{{-3, 0, 0}, {0, 0, 0.5f}, {3, 6, 0}, {1, 1, 0}};
    // (1, 1, 0) is the stand being snapped: it is skipped, and (0, 0, 0.5) is nearest.
    EXPECT_EQ(StandPlacement::SnapTopOfTheNearestRoller({1, 1, 0}, stands), glm::vec3(0, 3, 0.5f));
    EXPECT_EQ(StandPlacement::SnapTopOfTheNearestRoller({3, 4, 0}, stands), glm::vec3(3, 9, 0));
    EXPECT_FALSE(StandPlacement::SnapTopOfTheNearestRoller({0, 0, 0}, {}).has_value());
    EXPECT_FALSE(StandPlacement::SnapTopOfTheNearestRoller({0, 0, 0}, {{0, 0, 0}}).has_value());
}

TEST(StandPlacement, SetsTheNearestWallsHeightPlusOneAndAHalfAndItsDepthKeepingX) {
    const std::vector<glm::vec3> walls{{0, -1.5f, -6}, {0, -16.5f, 0}};
    // The first wall is nearest: -1.5 + 1.5 = 0. Below, -16.5 + 1.5 = -15.
    EXPECT_EQ(StandPlacement::SetNearestHeight({3, 1, 0}, walls), glm::vec3(3, 0, -6));
    EXPECT_EQ(StandPlacement::SetNearestHeight({-3, -14, 0}, walls), glm::vec3(-3, -15, 0));
    EXPECT_FALSE(StandPlacement::SetNearestHeight({0, 0, 0}, {}).has_value());
}

} // namespace
} // namespace sk
