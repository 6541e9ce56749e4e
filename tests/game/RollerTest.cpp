/*
 * Checks two static point calculators of Roller, a helix that climbs in steps and a three-point
 * Bezier curve, against coordinates worked out by hand. Neither needs a Roller object or a scene.
 */
#include "puzzle/Roller.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sk {
namespace {

TEST(RollerHelix, RisesOnePitchPerCompletedTurn) {
    const glm::vec3 center{1.0f, 2.0f, 3.0f};
    // Radius 0.5, rise 0.25 per turn, 3 turns of 4 points each, so 12 points a quarter turn apart.
    const std::vector<glm::vec3> points = Roller::CalculateHelixCoordinates(center, 0.5f, 0.25f, 3, 4);
    ASSERT_EQ(points.size(), 12u);
    // Point 5: second turn (height + 0.25), quarter angle (cos 0, sin 1).
    EXPECT_NEAR(points[5].x, 1.0f, 1e-5f);
    EXPECT_NEAR(points[5].y, 2.25f, 1e-5f);
    EXPECT_NEAR(points[5].z, 3.5f, 1e-5f);
    EXPECT_FLOAT_EQ(points[3].y, 2.0f) << "the last point of a turn is still at that turn's height";
    // Point 11 is turn 2, step 3: the sine is -1, so z = 3 - 0.5, and y = 2 + 2 * 0.25.
    EXPECT_NEAR(points[11].x, 1.0f, 1e-5f);
    EXPECT_NEAR(points[11].z, 2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(points[11].y, 2.5f);
}

TEST(RollerHelix, NoTurnsOrStepsGiveNoPoints) {
    EXPECT_TRUE(Roller::CalculateHelixCoordinates({}, 1.0f, 1.0f, 0, 12).empty());
    EXPECT_TRUE(Roller::CalculateHelixCoordinates({}, 1.0f, 1.0f, 5, -1).empty());
}

TEST(RollerBezier, StartsAtTheFirstPointBendsTowardTheSecondEndsAtTheThird) {
    const glm::vec3 p0{0, 0, 0}, p1{4, 4, 0}, p2{8, 0, 2};
    EXPECT_EQ(Roller::CalculateBezierPoint(0.0f, p0, p1, p2), p0);
    EXPECT_EQ(Roller::CalculateBezierPoint(1.0f, p0, p1, p2), p2);
    // Halfway the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 4 + 0.25 * 8 = 4.
    const glm::vec3 mid = Roller::CalculateBezierPoint(0.5f, p0, p1, p2);
    EXPECT_FLOAT_EQ(mid.x, 4.0f);
    EXPECT_FLOAT_EQ(mid.y, 2.0f);
    EXPECT_FLOAT_EQ(mid.z, 0.5f);
}

}  // namespace
}  // namespace sk
