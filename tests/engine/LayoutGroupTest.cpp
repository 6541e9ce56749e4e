/*
 * Builds small UI trees in a UiFixture, runs the canvas layout and compares the resulting
 * rectangles with sums worked out by hand. Layout groups on a parent place and size its children,
 * taking preferred and minimum sizes from LayoutElement or Text, while ContentSizeFitter resizes
 * the object it sits on. Settings are changed first and UpdateLayout is called before the
 * rectangles are read, since that call is what applies them.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

class LayoutGroupTest : public ::testing::Test {
protected:
    // A 1000 x 200 group rect at the canvas centre.
    RectTransform& Group() { return ui.Rect("group", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200}); }
    // The 10 x 10 rect is only a starting size; the sizes the group should work from are the
    // preferred ones on the LayoutElement.
    RectTransform& Child(RectTransform& parent, float preferredWidth, float preferredHeight) {
        RectTransform& r = ui.Rect("child", &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        LayoutElement& e = r.gameObject().AddComponent<LayoutElement>();
        e.preferredWidth = preferredWidth;
        e.preferredHeight = preferredHeight;
        return r;
    }
    // Child's top-left corner relative to the parent's top-left, y down, and its size.
    static glm::vec4 Place(RectTransform& parent, RectTransform& child) {
        // Index 0 holds the left and bottom edges and index 1 the right and top, with y up, so the
        // vertical offset is parent top minus child top.
        const auto p = UiFixture::Bounds(parent), c = UiFixture::Bounds(child);
        return {c[0].x - p[0].x, p[1].y - c[1].y, c[1].x - c[0].x, c[1].y - c[0].y};
    }

    UiFixture ui;
};

TEST_F(LayoutGroupTest, HorizontalSpacingPaddingAndAlignment) {
    RectTransform& g = Group();
    auto& row = g.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 10, 5, 5};
    row.spacing = 20;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    std::vector<RectTransform*> kids{&Child(g, 100, 50), &Child(g, 100, 50), &Child(g, 100, 50)};
    ui.canvas->UpdateLayout();
    // Each x is the left padding plus the widths and gaps before it: 10, then 10 + 100 + 20 = 130,
    // then 250.
    EXPECT_EQ(Place(g, *kids[0]), glm::vec4(10, 5, 100, 50));
    EXPECT_EQ(Place(g, *kids[1]), glm::vec4(130, 5, 100, 50));
    EXPECT_EQ(Place(g, *kids[2]), glm::vec4(250, 5, 100, 50));

    row.childAlignment = TextAlignment::MiddleCenter;
    ui.canvas->UpdateLayout();
    // Centring happens inside the padding: x = 10 + (980 - 340) / 2 = 330 and y = 5 + (190 - 50) /
    // 2 = 75.
    EXPECT_EQ(Place(g, *kids[0]), glm::vec4(330, 75, 100, 50)) << "the 340-wide block is centred";

    // Expanding shares the surplus: (1000 - 20 - 40 - 300) / 3 each.
    row.childForceExpandWidth = row.childForceExpandHeight = true;
    ui.canvas->UpdateLayout();
    const glm::vec4 first = Place(g, *kids[0]);
    EXPECT_NEAR(first.z, 100 + 640.0f / 3, 1e-3f);
    // Height expands to the full inner height, 200 - 5 - 5 = 190.
    EXPECT_EQ(first.w, 190.0f);
    EXPECT_NEAR(Place(g, *kids[2]).x, 10 + 2 * (first.z + 20), 1e-3f);

    // Ignored and inactive children take no place.
    kids[1]->gameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    kids[2]->gameObject().SetActive(false);
    ui.canvas->UpdateLayout();
    // One child is left, so there is no gap to subtract and it gets the whole inner width, 1000 -
    // 20 = 980.
    EXPECT_NEAR(Place(g, *kids[0]).z, 980.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, ShrinksBetweenMinAndPreferredWhenShort) {
    RectTransform& g = Group();
    g.SetSizeDelta({300, 100});
    auto& row = g.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    RectTransform& a = Child(g, 200, 10);
    RectTransform& b = Child(g, 200, 10);
    a.gameObject().GetComponent<LayoutElement>()->minWidth = 100;
    b.gameObject().GetComponent<LayoutElement>()->minWidth = 100;
    ui.canvas->UpdateLayout();
    // Preferred widths need 400 and minimums 200, but 300 is available. That is halfway between,
    // so each child gets 100 + 0.5 * (200 - 100) = 150.
    EXPECT_FLOAT_EQ(Place(g, a).z, 150.0f);
    EXPECT_FLOAT_EQ(Place(g, b).x, 150.0f);
}

TEST_F(LayoutGroupTest, VerticalGroupWithContentSizeFitterWrapsItsTexts) {
    // The rect starts with no height; the fitter has to supply it from the column's preferred
    // height.
    RectTransform& g = ui.Rect("column", nullptr, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {60, 0});
    auto& column = g.gameObject().AddComponent<VerticalLayoutGroup>();
    column.padding = {0, 0, 10, 10};
    column.spacing = 5;
    column.childForceExpandHeight = false;
    auto& fitter = g.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> lines;
    for (const char* s : {"one", "two words here"}) {
        RectTransform& r = ui.Rect("text", &g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        Text& t = r.gameObject().AddComponent<Text>();
        t.fontSize = 20;  // 10 wide glyphs, 20 high lines
        t.SetText(s);
        lines.push_back(&r);
    }
    ui.canvas->UpdateLayout();
    // "two words here" wraps at 60 into three lines.
    EXPECT_EQ(Place(g, *lines[0]), glm::vec4(0, 10, 60, 20));
    // A 60-wide line holds 6 glyphs, so no two of these words fit together. The second text starts
    // below padding, first line and spacing: 10 + 20 + 5 = 35.
    EXPECT_EQ(Place(g, *lines[1]), glm::vec4(0, 35, 60, 60));
    EXPECT_FLOAT_EQ(g.Rect().size.y, 10 + 20 + 5 + 60 + 10);
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCells) {
    RectTransform& g = ui.Rect("grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {350, 400});
    auto& grid = g.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&ui.Rect("cell", &g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    ui.canvas->UpdateLayout();
    EXPECT_EQ(Place(g, *cells[0]), glm::vec4(0, 0, 100, 100));
    // Three columns fit in 350, as 3 * 100 + 2 * 10 = 320, while a fourth would need 430. Cell 3
    // therefore opens the second row at y = 110.
    EXPECT_EQ(Place(g, *cells[2]), glm::vec4(220, 0, 100, 100));
    EXPECT_EQ(Place(g, *cells[3]), glm::vec4(0, 110, 100, 100));
    float min = 0, preferred = 0, flexible = 0;
    // Axis 1 is vertical: five cells in three columns make two rows, 2 * 100 + 10 = 210.
    grid.CalculateSize(1, min, preferred, flexible);
    EXPECT_FLOAT_EQ(preferred, 210.0f);

    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = TextAlignment::UpperCenter;
    ui.canvas->UpdateLayout();
    // Two columns are 210 wide, so centring shifts them by (350 - 210) / 2 = 70. Cell 4 is alone
    // in the third row, at y = 2 * 110 = 220.
    EXPECT_EQ(Place(g, *cells[4]), glm::vec4(70, 220, 100, 100));
}

TEST_F(LayoutGroupTest, ContentSizeFitterSizesATextToItsPreferredWidth) {
    RectTransform& r = ui.Rect("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {500, 30});
    Text& t = r.gameObject().AddComponent<Text>();
    t.fontSize = 20;
    t.SetText("abcd\nab");
    auto& fitter = r.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ui.canvas->UpdateLayout();
    // The longest line has 4 glyphs of width 10 and there are two lines of height 20, which gives
    // 40 x 40.
    EXPECT_EQ(r.Rect().size, glm::vec2(40, 40));
    // The pivot is on the left edge, so shrinking from 500 to 40 moves only the right edge.
    EXPECT_EQ(UiFixture::Bounds(r)[0].x, 540.0f) << "grows from its pivot";
}

} // namespace
