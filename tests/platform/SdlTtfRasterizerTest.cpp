/*
 * Loads real fonts through SdlTtfRasterizer and compares what it reports about glyphs with the
 * bitmaps it renders. The fixture needs the game font installed on the machine, and its id is
 * passed to each later call. Exact pixels depend on the installed face, so sizes are compared with
 * tolerances.
 */
#include "platform/sdl/SdlTtfRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sk::engine;
using sk::platform::SdlTtfRasterizer;

namespace {

class SdlTtfRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts.IsReady());
        font = fonts.LoadGameFont();
        ASSERT_NE(font, 0u) << "install fonts-quicksand or fonts-comfortaa and fonts-dejavu-core";
    }
    SdlTtfRasterizer fonts;
    // Zero means no font; a failed load returns it too.
    FontId font = 0;
};

TEST_F(SdlTtfRasterizerTest, MetricsScaleWithThePixelSize) {
    FontMetrics small, large;
    ASSERT_TRUE(fonts.GetFontMetrics(font, 20, small));
    ASSERT_TRUE(fonts.GetFontMetrics(font, 40, large));
    EXPECT_GT(small.ascent, 10.0f);
    EXPECT_GE(small.lineHeight, small.ascent + small.descent - 1.0f);
    // Metrics may be rounded at each size, so doubling the pixel size need not double the height
    // exactly.
    EXPECT_NEAR(large.lineHeight, 2.0f * small.lineHeight, 3.0f);
    EXPECT_FALSE(fonts.GetFontMetrics(font + 1, 20, small));
}

TEST_F(SdlTtfRasterizerTest, RenderedGlyphAgreesWithItsMetrics) {
    for (char32_t cp : {U'A', U'g', U'j', U'7'}) {
        GlyphMetrics metrics;
        GlyphBitmap bitmap;
        ASSERT_TRUE(fonts.GetGlyphMetrics(font, 48, cp, metrics));
        ASSERT_TRUE(fonts.RenderGlyph(font, 48, cp, bitmap));
        EXPECT_FLOAT_EQ(bitmap.metrics.advance, metrics.advance);
        ASSERT_GT(bitmap.metrics.width, 0);
        // One alpha byte per pixel, with no padding at the end of rows.
        ASSERT_EQ(bitmap.alpha.size(), static_cast<std::size_t>(bitmap.metrics.width) * bitmap.metrics.height);
        // The strokes are thick enough at 48 pixels to hold at least one fully covered pixel.
        EXPECT_EQ(*std::max_element(bitmap.alpha.begin(), bitmap.alpha.end()), 255);
        // The cropped bitmap sits where the outline's box says, within antialiasing.
        EXPECT_NEAR(bitmap.metrics.bearingX, metrics.bearingX, 2) << static_cast<int>(cp);
        EXPECT_NEAR(bitmap.metrics.bearingY, metrics.bearingY, 2) << static_cast<int>(cp);
        EXPECT_NEAR(bitmap.metrics.width, metrics.width, 3) << static_cast<int>(cp);
    }
    GlyphMetrics g;
    ASSERT_TRUE(fonts.GetGlyphMetrics(font, 48, U'g', g));
    // bearingY is the top edge above the baseline, so subtracting the height gives the bottom
    // edge, negative for a descender.
    EXPECT_LT(g.bearingY - g.height, 0) << "descender below the baseline";
}

TEST_F(SdlTtfRasterizerTest, SpaceIsBlankAndFallbackFacesFillGaps) {
    GlyphBitmap space;
    ASSERT_TRUE(fonts.RenderGlyph(font, 32, U' ', space));
    EXPECT_GT(space.metrics.advance, 0.0f);
    // A blank glyph is a success with an advance and no pixels, so empty alpha must not be read as
    // failure.
    EXPECT_TRUE(space.alpha.empty());

    GlyphBitmap cyrillic;  // not in the rounded faces, in DejaVu
    EXPECT_TRUE(fonts.RenderGlyph(font, 32, U'\u0416', cyrillic));
    EXPECT_GT(cyrillic.metrics.width, 0);
    GlyphMetrics none;
    // When no face has the code point the call returns false rather than substituting a box.
    EXPECT_FALSE(fonts.GetGlyphMetrics(font, 32, U'\U0010FFFD', none)) << "private-use code point in no face";
}

TEST(SdlTtfRasterizer, LoadFailsForAMissingFile) {
    SdlTtfRasterizer fonts;
    EXPECT_EQ(fonts.LoadFont("/nonexistent/font.ttf", {}), 0u);
    FontMetrics m;
    // With nothing loaded even id 1 is unknown.
    EXPECT_FALSE(fonts.GetFontMetrics(1, 20, m));
}

} // namespace
