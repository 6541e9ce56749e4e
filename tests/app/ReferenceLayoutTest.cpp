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
        // 1080x2400 (a taller phone): the layout still spans the screen, stretched in y.
        MapCase{{1080, 2400}, {540, 960}, {540, 1200}}, MapCase{{1080, 2400}, {100, 1920}, {100, 0}},
        MapCase{{1080, 2400}, {1080, 0}, {1080, 2400}}));

TEST(ReferenceLayoutScaleTest, ADegenerateScreenStillMaps) {
    const ReferenceLayout layout({0, 0});
    const glm::vec2 p = layout.ToScreen({1080, 1920});
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

}  // namespace
}  // namespace sk
