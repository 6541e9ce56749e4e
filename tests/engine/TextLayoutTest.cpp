/*
 * Lays out short strings with a fake font of fixed metrics and compares the lines, glyph quads and
 * caret positions with numbers worked out by hand. Settings supplies the box and the alignment,
 * the atlas supplies glyph rectangles, and Layout returns a result that Lines and CaretPosition
 * then read. The tests cover alignment, wrapping, line spacing, truncation, best fit, fallback
 * glyphs and empty or unknown input. The y axis runs down from the top of the box.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/GlyphAtlas.h"
#include "support/FakeFontRasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sk::engine;
using sk::test::FakeFontRasterizer;

namespace {

// Size 20: advance 10, line height 20, baseline 16 below the line top.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutSettings Settings(glm::vec2 box, TextAlignment alignment = TextAlignment::UpperLeft) {
        TextLayoutSettings s;
        s.font = fonts.font;
        s.fontSize = 20;
        s.box = box;
        s.alignment = alignment;
        return s;
    }
    // The text of each line.
    static std::vector<std::u32string> Lines(const TextLayoutResult& r) {
        std::vector<std::u32string> out;
        // A line refers to its text by first code point and count, so it has to be cut from the
        // decoded code points and not from the UTF-8 bytes.
        for (const auto& line : r.lines) out.push_back(r.codePoints.substr(line.first, line.count));
        return out;
    }

    FakeFontRasterizer fonts;
    // Built from fonts, and members are initialised in the order of declaration, so fonts must
    // stay above it.
    GlyphAtlas atlas{fonts};
};

TEST_F(TextLayoutTest, PlacesGlyphsOnTheBaselineAtTheirAdvances) {
    const auto r = TextLayout::Layout("abc", Settings({200, 50}), atlas);
    ASSERT_EQ(r.quads.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The 8 wide glyph starts 1 past its pen position: the second one has its pen at 10 and
        // covers 11 to 19. Its 16 high quad stands on the baseline, so it begins at the line top.
        EXPECT_FLOAT_EQ(r.quads[i].min.x, 10.0f * i + 1) << i;
        EXPECT_FLOAT_EQ(r.quads[i].min.y, 0.0f);
        EXPECT_FLOAT_EQ(r.quads[i].max.x, 10.0f * i + 9);
        EXPECT_FLOAT_EQ(r.quads[i].max.y, 16.0f);
        EXPECT_EQ(r.quads[i].index, static_cast<uint32_t>(i));
        // Asking the atlas again must give the rectangle that the layout used.
        const AtlasGlyph* g = atlas.GetGlyph(fonts.font, 20, U'a' + i);
        EXPECT_EQ(r.quads[i].atlasRect, glm::ivec4(g->x, g->y, 8, 16));
    }
    // The width is the sum of the advances, 3 * 10, and not the right edge of the last quad, which
    // is 29.
    EXPECT_EQ(r.size, glm::vec2(30, 20));
    EXPECT_TRUE(r.fits);
}

// Expected line position for one alignment. Horizontally the free space is 100 - 40 = 60, so
// centre gives 30 and right gives 60. Vertically it is 60 - 20 = 40; the middle puts the line top
// at 20, and 20 + 16 gives baseline 36.
struct AlignCase {
    TextAlignment alignment;
    float left;      // of the 40-wide line in a 100 x 60 box
    float baseline;  // line height 20
};

// googletest finds this overload by argument lookup and uses it to name the case in its messages.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << "alignment " << static_cast<int>(c.alignment); }

class TextLayoutAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextLayoutAlignment, AlignsTheBlockInTheBox) {
    const auto& c = GetParam();
    const auto r = TextLayout::Layout("abcd", Settings({100, 60}, c.alignment), atlas);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_FLOAT_EQ(r.lines[0].left, c.left);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, c.baseline);
    EXPECT_FLOAT_EQ(r.quads[0].min.x, c.left + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TextLayoutAlignment,
                         ::testing::Values(AlignCase{TextAlignment::UpperLeft, 0, 16},
                                           AlignCase{TextAlignment::UpperCenter, 30, 16},
                                           AlignCase{TextAlignment::UpperRight, 60, 16},
                                           AlignCase{TextAlignment::MiddleLeft, 0, 36},
                                           AlignCase{TextAlignment::MiddleCenter, 30, 36},
                                           AlignCase{TextAlignment::MiddleRight, 60, 36},
                                           AlignCase{TextAlignment::LowerLeft, 0, 56},
                                           AlignCase{TextAlignment::LowerCenter, 30, 56},
                                           AlignCase{TextAlignment::LowerRight, 60, 56}));

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideWordsLongerThanTheBox) {
    // "hello " is 60 wide and fills the box, and the space stays on the line that it ends.
    EXPECT_EQ(Lines(TextLayout::Layout("hello world foo", Settings({60, 100}), atlas)),
              (std::vector<std::u32string>{U"hello ", U"world ", U"foo"}));
    // 35 has room for three advances of 10, so a word without spaces is cut after every third
    // letter.
    EXPECT_EQ(Lines(TextLayout::Layout("abcdefghij", Settings({35, 100}), atlas)),
              (std::vector<std::u32string>{U"abc", U"def", U"ghi", U"j"}));
    // The long word first moves to a line of its own and is cut there; it does not fill the space
    // left after "ab ".
    EXPECT_EQ(Lines(TextLayout::Layout("ab abcdefgh", Settings({50, 100}), atlas)),
              (std::vector<std::u32string>{U"ab ", U"abcde", U"fgh"}));
    // Exactly the box width fits.
    EXPECT_EQ(TextLayout::Layout("abcde", Settings({50, 100}), atlas).lines.size(), 1u);

    auto noWrap = Settings({35, 100});
    noWrap.wrap = false;
    const auto r = TextLayout::Layout("abcdefghij", noWrap, atlas);
    // Without wrapping the 100 wide text stays on one line, and fits reports that it is wider than
    // the box.
    EXPECT_EQ(r.lines.size(), 1u);
    EXPECT_FALSE(r.fits);
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotWidenAWrappedLine) {
    const auto r = TextLayout::Layout("ab   cd", Settings({50, 100}, TextAlignment::UpperRight), atlas);
    ASSERT_EQ(r.lines.size(), 2u);
    // The three spaces belong to the first line but don't count in its width. Right alignment
    // therefore gives 50 - 20 = 30, and the visible letters touch the edge.
    EXPECT_FLOAT_EQ(r.lines[0].width, 20.0f);
    EXPECT_FLOAT_EQ(r.lines[0].left, 30.0f);
    EXPECT_FLOAT_EQ(r.lines[1].left, 30.0f);
    // Spaces make no quads, so index 2 is the third visible letter.
    EXPECT_FLOAT_EQ(r.quads[2].min.x, 31.0f) << "'c' starts the second line";
}

TEST_F(TextLayoutTest, NewlinesAndLineSpacing) {
    auto s = Settings({200, 200});
    s.lineSpacing = 1.5f;
    const auto r = TextLayout::Layout("ab\n\ncd", s, atlas);
    EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"ab", U"", U"cd"}));
    // The line step is 20 * 1.5 = 30, which gives baselines 16, 46 and 76.
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 16.0f);
    EXPECT_FLOAT_EQ(r.lines[1].baseline, 46.0f);
    EXPECT_FLOAT_EQ(r.lines[2].baseline, 76.0f);
    // Two steps of 30 plus the plain height of the last line, 20; the extra spacing is not added
    // below it.
    EXPECT_FLOAT_EQ(r.size.y, 80.0f);
    EXPECT_EQ(r.quads.size(), 4u);

    EXPECT_EQ(TextLayout::Layout("", s, atlas).lines.size(), 1u) << "an empty text still has a line for the caret";
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFitEntirely) {
    auto s = Settings({20, 45}, TextAlignment::MiddleLeft);
    s.truncate = true;
    const auto r = TextLayout::Layout("aa bb cc", s, atlas);
    // Three lines need 60 and the box has 45. The third line stays in the result, marked invisible
    // and without quads.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_TRUE(r.lines[1].visible);
    EXPECT_FALSE(r.lines[2].visible);
    EXPECT_EQ(r.quads.size(), 4u);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 19.0f) << "the two visible lines are centred: (45 - 40) / 2 rounded";
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    auto s = Settings({80, 20});
    // With best fit on, this is the upper limit of the search and not the size that is used.
    s.fontSize = 40;
    s.bestFit = true;
    s.bestFitMinSize = 6;
    // One line of 9 glyphs fits 80 wide at advance 8 (size 17); size 18 wraps to two lines.
    const auto r = TextLayout::Layout("aaaa aaaa", s, atlas);
    EXPECT_EQ(r.fontSize, 17);
    EXPECT_TRUE(r.fits);
    EXPECT_EQ(r.lines.size(), 1u);
    // The last glyph has index 8, the space included: its pen is at 64, it starts at 65 and is 6
    // wide at this size.
    EXPECT_FLOAT_EQ(r.quads.back().max.x, 8.0f * 8 + 1 + 6);

    s.bestFit = false;
    EXPECT_EQ(TextLayout::Layout("aaaa aaaa", s, atlas).fontSize, 40);

    s.bestFit = true;
    // Even the smallest allowed size is too big for this box, so the result keeps that size and
    // reports that it doesn't fit.
    s.bestFitMinSize = 30;
    const auto floor = TextLayout::Layout("aaaa aaaa", s, atlas);
    EXPECT_EQ(floor.fontSize, 30) << "never below the minimum";
    EXPECT_FALSE(floor.fits);
}

TEST_F(TextLayoutTest, MissingGlyphsFallBackToReplacementThenQuestionMark) {
    fonts.missing = {U'\u4E00'};
    // The literal is split before the b because a hex escape takes in every hex digit that follows
    // it.
    auto r = TextLayout::Layout("a\xE4\xB8\x80" "b\xFF", Settings({200, 50}), atlas);
    ASSERT_EQ(r.quads.size(), 4u);
    const AtlasGlyph* replacement = atlas.GetGlyph(fonts.font, 20, 0xFFFD);
    // The atlas position identifies the glyph, so equal x means that the replacement was drawn.
    EXPECT_EQ(r.quads[1].atlasRect.x, replacement->x);
    EXPECT_EQ(r.quads[3].atlasRect.x, replacement->x) << "invalid bytes are drawn as U+FFFD";

    FakeFontRasterizer sparse;
    // With U+FFFD missing as well, the fallback goes one step further, to the question mark.
    sparse.missing = {U'\u4E00', 0xFFFD};
    GlyphAtlas sparseAtlas(sparse);
    auto s = Settings({200, 50});
    r = TextLayout::Layout("\xE4\xB8\x80", s, sparseAtlas);
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].atlasRect.x, sparseAtlas.GetGlyph(sparse.font, 20, U'?')->x);
}

TEST_F(TextLayoutTest, CaretPositionsFollowTheLayout) {
    const auto r = TextLayout::Layout("ab cd", Settings({30, 100}, TextAlignment::UpperCenter), atlas);
    ASSERT_EQ(r.lines.size(), 2u);  // "ab " and "cd", both 20 wide, left 5
    EXPECT_EQ(TextLayout::CaretPosition(r, 0), glm::vec2(5, 0));
    EXPECT_EQ(TextLayout::CaretPosition(r, 1), glm::vec2(15, 0));
    // Index 3 lies on the wrap, and the caret goes to the start of the second line, not to the end
    // of the first.
    EXPECT_EQ(TextLayout::CaretPosition(r, 3), glm::vec2(5, 20));
    EXPECT_EQ(TextLayout::CaretPosition(r, 5), glm::vec2(25, 20)) << "end of text";
    const auto empty = TextLayout::Layout("", Settings({30, 100}, TextAlignment::UpperCenter), atlas);
    // A line of no width is centred at 30 / 2 = 15.
    EXPECT_EQ(TextLayout::CaretPosition(empty, 0), glm::vec2(15, 0));
}

TEST_F(TextLayoutTest, UnknownFontLaysOutNothing) {
    auto s = Settings({100, 100});
    s.font = 99;
    const auto r = TextLayout::Layout("abc", s, atlas);
    EXPECT_TRUE(r.quads.empty());
    // One line remains even without a usable font, as with empty text.
    EXPECT_EQ(r.lines.size(), 1u);
}

} // namespace
