/*
 * Checks how a rect gets its place from anchors, pivot, position and size, and how screen points
 * map back into it. Each test builds its rects under a new UiFixture canvas and compares their
 * corners with numbers worked out by hand. The y axis points up throughout, so the top edge of the
 * 1080 x 1920 canvas is at 1920.
 */
#include "engine/ui/RectTransform.h"

#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

struct AnchorCase {
    const char* label;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 expectedMin, expectedMax;  // canvas space, 1080 x 1920
};

// Lets a failing case print its label instead of the raw bytes of the struct.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.label; }

class RectTransformAnchoring : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RectTransformAnchoring, PlacesTheRectInItsParent) {
    const auto& c = GetParam();
    UiFixture ui;
    RectTransform& r = ui.Rect("r", nullptr, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    const auto b = UiFixture::Bounds(r);
    EXPECT_NEAR(b[0].x, c.expectedMin.x, 1e-3f);
    EXPECT_NEAR(b[0].y, c.expectedMin.y, 1e-3f);
    EXPECT_NEAR(b[1].x, c.expectedMax.x, 1e-3f);
    EXPECT_NEAR(b[1].y, c.expectedMax.y, 1e-3f);
}

// The size is added to the span between the anchors. "stretch with margins" gives 1080 - 100 = 980
// wide, centred from 50 to 1030. "top bar" hangs by its top edge at 1920 - 10 = 1910 and is 80
// high, so it starts at 1830.
INSTANTIATE_TEST_SUITE_P(
    Table, RectTransformAnchoring,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        AnchorCase{"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100}, {1030, 1820}},
        AnchorCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840}, {120, 1890}},
        AnchorCase{"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {970, 10}, {1070, 60}},
        AnchorCase{"pivot at lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {540, 960}, {740, 1060}},
        AnchorCase{"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 80}, {20, 1830}, {1060, 1910}}));

TEST(RectTransform, NestedRectsAndOffsets) {
    UiFixture ui;
    RectTransform& parent = ui.Rect("p", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform& child = ui.Rect("c", &parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    child.SetOffsetMin({10, 10});
    // Negative values move the upper corner inwards. The parent spans (440, 910) to (640, 1010),
    // so the child ends at (630, 990).
    child.SetOffsetMax({-10, -20});
    auto b = UiFixture::Bounds(child);
    EXPECT_EQ(b[0], glm::vec2(450, 920));
    EXPECT_EQ(b[1], glm::vec2(630, 990));
    EXPECT_EQ(child.OffsetMin(), glm::vec2(10, 10));
    EXPECT_EQ(child.OffsetMax(), glm::vec2(-10, -20));
    EXPECT_EQ(child.Rect().size, glm::vec2(180, 70));

    // Moving and growing the parent carries the stretched child along.
    parent.SetAnchoredPosition({100, 0});
    // The parent now spans x from 490 to 790. The offsets stay fixed, so the child runs from 500
    // to 780.
    parent.SetSizeDelta({300, 100});
    b = UiFixture::Bounds(child);
    EXPECT_EQ(b[0], glm::vec2(500, 920));
    EXPECT_EQ(b[1], glm::vec2(780, 990));
}

TEST(RectTransform, TransformMovesAreTheAnchoredPosition) {
    UiFixture ui;
    RectTransform& parent = ui.Rect("p", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform& icon = ui.Rect("icon", &parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {40, 40});
    // The anchor is the parent's upper right corner, (200, 200) from its centre, and -50 from
    // there gives 150.
    EXPECT_EQ(icon.transform().LocalPosition(), glm::vec3(150, 150, 0));
    icon.transform().SetLocalPosition({150, 100, 0});
    EXPECT_EQ(icon.AnchoredPosition(), glm::vec2(-50, -100));
    // The anchor stays in charge when the parent changes.
    parent.SetSizeDelta({600, 400});
    // The right edge has moved out to 540 + 300. The icon keeps its 50 from that edge, and 20 is
    // half its own size.
    EXPECT_EQ(UiFixture::Bounds(icon)[0], glm::vec2(540 + 300 - 50 - 20, 960 + 200 - 100 - 20));
}

TEST(RectTransform, RotationAndScaleApplyAboutThePivot) {
    UiFixture ui;
    RectTransform& r = ui.Rect("r", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    r.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // After the quarter turn the rect covers x from 490 to 590 and y from 860 to 1060. This point
    // was outside before, and the next one was inside.
    EXPECT_TRUE(r.RectangleContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(r.RectangleContainsScreenPoint({630, 960}));
    const UiRect bounds = r.ScreenBounds();
    EXPECT_NEAR(bounds.size.x, 100.0f, 1e-3f);
    EXPECT_NEAR(bounds.size.y, 200.0f, 1e-3f);

    r.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    r.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(r.RectangleContainsScreenPoint({585, 960}));
    EXPECT_FALSE(r.RectangleContainsScreenPoint({600, 960}));
    glm::vec2 local;
    // The point is the upper right corner of the half-size rect. The result undoes the scale, 50 /
    // 0.5 = 100 and 25 / 0.5 = 50, measured from the pivot.
    ASSERT_TRUE(r.ScreenPointToLocalPoint({590, 985}, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, 50.0f, 1e-3f);
}

TEST(RectTransform, ScreenPointsFollowTheCanvasScale) {
    // Half the canvas size in each direction, so one canvas unit covers half a pixel and the rect
    // at (100, 200) starts at pixel (50, 100).
    UiFixture ui(540, 960);
    RectTransform& r = ui.Rect("r", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {100, 100});
    EXPECT_EQ(r.ScreenBounds().min, glm::vec2(50, 100));
    EXPECT_TRUE(r.RectangleContainsScreenPoint({75, 125}));
    // The rect ends at pixel 100. Taken as canvas units, 110 would lie inside.
    EXPECT_FALSE(r.RectangleContainsScreenPoint({110, 125}));
    glm::vec2 local;
    ASSERT_TRUE(r.ScreenPointToLocalPoint({75, 125}, local));
    EXPECT_EQ(local, glm::vec2(50, 50));
    r.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(r.ScreenPointToLocalPoint({75, 125}, local)) << "a rect scaled to nothing has no local point";
}

} // namespace
