#include "app/ReferenceLayout.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

struct MapCase {
    glm::vec2 screen;
    glm::vec2 reference;
    glm::vec2 pixel;  // bottom-left origin
};

class ReferenceLayoutTest : public testing::TestWithParam<MapCase> {};

TEST_P(ReferenceLayoutTest, MapsReferencePointsToPixelsAndBack) {
    const MapCase& c = GetParam();
    const ReferenceLayout layout(c.screen);
    const glm::vec2 p = layout.ToScreen(c.reference);
    EXPECT_NEAR(p.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(p.y, c.pixel.y, 1e-3f);
    const glm::vec2 back = layout.FromScreen(p);
    EXPECT_NEAR(back.x, c.reference.x, 1e-3f);
    EXPECT_NEAR(back.y, c.reference.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    TwoSizes, ReferenceLayoutTest,
    testing::Values(
        // 540x960: half a pixel per unit; the top-left corner is the top row.
        MapCase{{540, 960}, {0, 0}, {0, 960}}, MapCase{{540, 960}, {1080, 1920}, {540, 0}},
        MapCase{{540, 960}, {540, 1080}, {270, 420}},
        // 1080x2400 (a taller phone): the width still fits, so units stay one pixel and
        // the layout is 2400 units high.
        MapCase{{1080, 2400}, {540, 1080}, {540, 1320}}, MapCase{{1080, 2400}, {0, 2400}, {0, 0}}));

TEST(ReferenceLayoutScaleTest, FollowsTheCanvasRule) {
    EXPECT_FLOAT_EQ(ReferenceLayout({540, 960}).Scale(), 0.5f);
    EXPECT_FLOAT_EQ(ReferenceLayout({1080, 2400}).LayoutHeight(), 2400.0f);
    // Matching the height instead: a 1080x2400 screen scales by 2400/1920.
    EXPECT_FLOAT_EQ(ReferenceLayout({1080, 2400}, 1.0f).Scale(), 1.25f);
    // Halfway between width (1) and height (2) in log space: sqrt(2).
    EXPECT_NEAR(ReferenceLayout({1080, 3840}, 0.5f).Scale(), 1.41421f, 1e-4f);
}

}  // namespace
}  // namespace sk
