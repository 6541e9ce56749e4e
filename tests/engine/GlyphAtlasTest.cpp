/*
 * Exercises the glyph atlas with a fake rasterizer and a null device. A lookup rasterizes a glyph,
 * packs it into a page and returns a remembered entry; pages grow up to a limit, then another page
 * opens, and when no page has room the entry carries page -1. Textures follow only when
 * SyncTextures is called, so several lookups can come before one upload.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/render/NullRenderDevice.h"
#include "support/FakeFontRasterizer.h"

#include <gtest/gtest.h>

#include <vector>

using sk::engine::AtlasGlyph;
using sk::engine::GlyphAtlas;
using sk::engine::NullRenderDevice;
using sk::test::FakeFontRasterizer;

namespace {

// Coverage of a page pixel.
uint8_t AlphaAt(const GlyphAtlas& atlas, int page, int x, int y) {
    // Pixels are four bytes each, row after row, with coverage in the last byte. The cast makes
    // the index be computed in size_t.
    return atlas.PagePixels(page)[(static_cast<std::size_t>(y) * atlas.PageSize(page) + x) * 4 + 3];
}

// Right and bottom edges are exclusive, so glyphs that merely touch do not overlap; different
// pages never collide.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    return a.page == b.page && a.x < b.x + b.metrics.width && b.x < a.x + a.metrics.width &&
           a.y < b.y + b.metrics.height && b.y < a.y + a.metrics.height;
}

TEST(GlyphAtlas, RasterizesEachKeyOnceAndCopiesItsCoverage) {
    FakeFontRasterizer fonts;
    GlyphAtlas atlas(fonts);
    const AtlasGlyph* a = atlas.GetGlyph(fonts.font, 20, U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(atlas.GetGlyph(fonts.font, 20, U'A'), a);
    // The same pointer with no second render shows the answer came from memory.
    EXPECT_EQ(fonts.renderCalls, 1);
    EXPECT_NE(atlas.GetGlyph(fonts.font, 40, U'A'), a) << "sizes are separate keys";
    EXPECT_EQ(fonts.renderCalls, 2);

    ASSERT_EQ(a->page, 0);
    EXPECT_EQ(a->metrics.width, 8);
    EXPECT_EQ(a->metrics.height, 16);
    // U'A' is 65, which gives 66. The added 1 keeps the value above 0, so ink can be told from
    // empty padding.
    const uint8_t expected = static_cast<uint8_t>(1 + U'A' % 250);
    EXPECT_EQ(AlphaAt(atlas, 0, a->x, a->y), expected);
    EXPECT_EQ(AlphaAt(atlas, 0, a->x + 7, a->y + 15), expected);
    EXPECT_EQ(AlphaAt(atlas, 0, a->x + 8, a->y), 0) << "padding stays empty";

    const glm::vec4 uv = atlas.UvRect(*a);
    const float size = static_cast<float>(atlas.PageSize(0));
    EXPECT_FLOAT_EQ(uv.x, a->x / size);
    EXPECT_FLOAT_EQ(uv.w, (a->y + 16) / size);
}

TEST(GlyphAtlas, MissingAndBlankGlyphs) {
    FakeFontRasterizer fonts;
    fonts.missing = {U'\u4E00'};
    GlyphAtlas atlas(fonts);
    EXPECT_EQ(atlas.GetGlyph(fonts.font, 20, U'\u4E00'), nullptr);
    EXPECT_EQ(atlas.GetGlyphMetrics(fonts.font, 20, U'\u4E00'), nullptr);
    EXPECT_EQ(atlas.GetGlyph(fonts.font + 1, 20, U'A'), nullptr) << "unknown font";
    // Null means no such glyph; a blank one gives an entry with an advance but page -1, so callers
    // need both checks.
    const AtlasGlyph* space = atlas.GetGlyph(fonts.font, 20, U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->page, -1) << "blank glyphs take no room";
    EXPECT_FLOAT_EQ(space->metrics.advance, 10.0f);
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST(GlyphAtlas, PageGrowsKeepingEarlierGlyphsThenStartsAnotherPage) {
    FakeFontRasterizer fonts;
    GlyphAtlas atlas(fonts, {.initialPageSize = 64, .maxPageSize = 128, .maxPages = 2, .padding = 2});
    // 40 px glyphs are 18 x 32 bitmaps, 20 x 34 with padding: 6 fit a 64 page, 18 a 128 page.
    std::vector<const AtlasGlyph*> glyphs;
    std::vector<uint64_t> generations;
    char32_t cp = U'A';
    // Stops once a glyph has opened page 1, by which time page 0 has grown from 64 to 128.
    while (atlas.PageCount() < 2) {
        const AtlasGlyph* g = atlas.GetGlyph(fonts.font, 40, cp++);
        ASSERT_NE(g, nullptr);
        ASSERT_GE(g->page, 0);
        glyphs.push_back(g);
        generations.push_back(atlas.Generation());
    }
    EXPECT_EQ(atlas.PageSize(0), 128);
    EXPECT_EQ(atlas.PageSize(1), 64) << "a new page starts small";
    EXPECT_GT(atlas.Generation(), generations.front()) << "growth changes texture coordinates";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Entries fetched before the growth are read through their old pointers, so the atlas must
        // keep them in place.
        const AtlasGlyph& g = *glyphs[i];
        EXPECT_LE(g.x + g.metrics.width, atlas.PageSize(g.page));
        EXPECT_LE(g.y + g.metrics.height, atlas.PageSize(g.page));
        // Pixels survive the growth of their page.
        EXPECT_EQ(AlphaAt(atlas, g.page, g.x + 3, g.y + 3), static_cast<uint8_t>(1 + (U'A' + i) % 250)) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(g, *glyphs[j])) << i << " " << j;
    }

    // Fill the second page; after that glyphs are still measured but not packed.
    const AtlasGlyph* last = nullptr;
    // The cap of 100 ends the loop should the atlas never fill up; a page of 128 holds 18 such
    // glyphs.
    for (int i = 0; i < 100 && (!last || last->page >= 0); ++i) last = atlas.GetGlyph(fonts.font, 40, cp++);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->page, -1);
    EXPECT_FLOAT_EQ(last->metrics.advance, 20.0f);
    EXPECT_EQ(atlas.PageCount(), 2);
}

TEST(GlyphAtlas, SyncTexturesCreatesUpdatesAndRecreatesOnGrowth) {
    FakeFontRasterizer fonts;
    NullRenderDevice device;
    GlyphAtlas atlas(fonts, {.initialPageSize = 64, .maxPageSize = 256, .maxPages = 1, .padding = 1});
    atlas.GetGlyph(fonts.font, 20, U'a');
    atlas.SyncTextures(device);
    const auto first = atlas.PageTexture(0);
    ASSERT_NE(first, 0u);
    int w = 0, h = 0;
    ASSERT_TRUE(device.TextureSize(first, w, h));
    EXPECT_EQ(w, 64);

    atlas.GetGlyph(fonts.font, 20, U'b');
    atlas.SyncTextures(device);
    EXPECT_EQ(atlas.PageTexture(0), first) << "new glyphs update the texture in place";
    EXPECT_EQ(device.RejectedUpdates(), 0);

    // Adds glyphs until one no longer fits and the page doubles; the device still has the 64
    // texture until the next sync.
    for (char32_t cp = U'c'; atlas.PageSize(0) == 64; ++cp) atlas.GetGlyph(fonts.font, 20, cp);
    atlas.SyncTextures(device);
    const auto grown = atlas.PageTexture(0);
    ASSERT_TRUE(device.TextureSize(grown, w, h));
    EXPECT_EQ(w, 128);
    EXPECT_EQ(device.TextureCount(), 1u) << "the smaller texture is destroyed";

    atlas.ReleaseTextures(device);
    EXPECT_EQ(device.TextureCount(), 0u);
    EXPECT_EQ(atlas.PageTexture(0), 0u);
}

} // namespace
