/*
 * Checks when a text is laid out again, at what size its glyphs are rastered, and where carets and
 * lines fall. The tests drive the layout either by building a whole frame into a batch or by
 * updating the canvas alone. The expected numbers rest on the fixture font, whose characters
 * advance half the font size.
 */
#include "engine/ui/Text.h"

#include "engine/render/NullRenderDevice.h"
#include "engine/ui/UiFrame.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

TEST(UiText, LaysOutOnlyWhenSomethingChanged) {
    UiFixture ui;
    RectTransform& r = ui.Rect("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    Text& text = r.gameObject().AddComponent<Text>();
    text.SetText("Level 12");
    UiBatch batch;
    UiFrame().Build(ui.scene, batch, nullptr);
    UiFrame().Build(ui.scene, batch, nullptr);
    EXPECT_EQ(text.LayoutCount(), 1);
    text.SetText("Level 12");
    UiFrame().Build(ui.scene, batch, nullptr);
    EXPECT_EQ(text.LayoutCount(), 1) << "the same text is no change";
    text.SetText("Level 13");
    UiFrame().Build(ui.scene, batch, nullptr);
    EXPECT_EQ(text.LayoutCount(), 2);
    r.SetSizeDelta({300, 100});
    UiFrame().Build(ui.scene, batch, nullptr);
    EXPECT_EQ(text.LayoutCount(), 3);
    // Alignment is set by plain assignment rather than a setter call, and the next build must
    // still notice it.
    text.alignment = TextAlignment::MiddleCenter;
    UiFrame().Build(ui.scene, batch, nullptr);
    EXPECT_EQ(text.LayoutCount(), 4);
}

TEST(UiText, RastersAtScreenPixelsAndDrawsInTheRect) {
    UiFixture ui(540, 960);  // scale 0.5
    RectTransform& r = ui.Rect("label", nullptr, {0, 1}, {0, 1}, {0, 1}, {100, -100}, {400, 100});
    Text& text = r.gameObject().AddComponent<Text>();
    text.fontSize = 40;
    text.SetText("ab");
    // This build gets a device, unlike the layout counting test, because the glyph page needs a
    // texture to be uploaded to.
    NullRenderDevice device;
    UiBatch batch;
    UiFrame().Build(ui.scene, batch, &device);
    EXPECT_EQ(text.Layout().fontSize, 20) << "40 units at half scale";
    EXPECT_FLOAT_EQ(text.ShownFontSize(), 40.0f);
    ASSERT_EQ(batch.vertices.size(), 8u);
    // 'a': one pixel right of the rect's left edge (50 px), glyph top at the line top (50 px).
    EXPECT_EQ(batch.vertices[1].position, glm::vec2(51, 50));
    // The opposite corner of the same quad: the glyph is 8 px wide and 16 px high.
    EXPECT_EQ(batch.vertices[3].position, glm::vec2(59, 66));
    ASSERT_EQ(batch.commands.size(), 1u);
    EXPECT_EQ(batch.commands[0].texture, ui.atlas.PageTexture(0));
    EXPECT_NE(batch.commands[0].texture, 0u) << "glyph pages are uploaded before drawing";
}

TEST(UiText, CaretAndPreferredSizesInLocalUnits) {
    UiFixture ui(540, 960);
    RectTransform& r = ui.Rect("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Text& text = r.gameObject().AddComponent<Text>();
    text.fontSize = 40;
    text.SetText("abc def");
    ui.canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(text.LayoutValue(LayoutSize::Preferred, 0), 140.0f);
    // Each character is 20 units wide, so seven need 140 unwrapped, but only five fit in 100; the
    // break at the space gives two lines of 40.
    EXPECT_FLOAT_EQ(text.LayoutValue(LayoutSize::Preferred, 1), 80.0f) << "wraps to two lines at 100 wide";
    EXPECT_EQ(text.CaretLocalPosition(1), glm::vec2(-30, 50));
    // Index 4 is the 'd' that starts the second line: back at the left edge, -50, and one line
    // down, 50 - 40 = 10.
    EXPECT_EQ(text.CaretLocalPosition(4), glm::vec2(-50, 10));
    EXPECT_FLOAT_EQ(text.LineHeightLocal(), 40.0f);
}

} // namespace
