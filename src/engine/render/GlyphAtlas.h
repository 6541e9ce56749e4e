#pragma once

#include "engine/render/AtlasSkyline.h"
#include "engine/render/IFontRasterizer.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sk::engine {

class IRenderDevice;
using TextureId = uint32_t;

// A glyph known to the atlas. page is -1 for blank glyphs and when no page had room.
struct AtlasGlyph {
    GlyphMetrics metrics;
    int page = -1;
    int x = 0;  // bitmap's top-left corner in the page, pixels
    int y = 0;
};

// Glyph cache for text drawing: rasterizes glyphs on first use, keyed by font, pixel
// size and code point, and packs them into a few RGBA pages (white, coverage in
// alpha). Pages grow up to a maximum size before another page is started. The pixel
// pages live on the CPU; SyncTextures uploads what changed, so the atlas works
// headless with any device.
class GlyphAtlas {
public:
    struct Settings {
        int initialPageSize = 512;
        int maxPageSize = 2048;
        int maxPages = 4;
        int padding = 2;  // empty pixels kept right of and below every glyph
    };

    explicit GlyphAtlas(IFontRasterizer& rasterizer);
    GlyphAtlas(IFontRasterizer& rasterizer, Settings settings);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Vertical metrics of a font at a pixel size (cached); null for an unknown font.
    const FontMetrics* GetFontMetrics(FontId font, int pixelSize);
    // Metrics of a glyph without rasterizing it (cached); null when the font lacks it.
    const GlyphMetrics* GetGlyphMetrics(FontId font, int pixelSize, char32_t codePoint);
    // The glyph rasterized and packed (on first use); null when the font lacks it.
    const AtlasGlyph* GetGlyph(FontId font, int pixelSize, char32_t codePoint);

    int PageCount() const { return static_cast<int>(_pages.size()); }
    // Current side length of a square page, pixels.
    int PageSize(int page) const;
    // RGBA pixels of a page, PageSize squared times four bytes.
    const std::vector<uint8_t>& PagePixels(int page) const;
    // Texture of a page after the last SyncTextures; 0 before.
    TextureId PageTexture(int page) const;
    // Texture coordinates (u0, v0, u1, v1) of a glyph's bitmap in its page's current size.
    glm::vec4 UvRect(const AtlasGlyph& glyph) const;
    // Changes whenever a page grows, which changes texture coordinates of earlier glyphs.
    uint64_t Generation() const { return _generation; }

    // Creates, re-creates or updates the page textures to match the CPU pages; called
    // once per frame before text is drawn.
    void SyncTextures(IRenderDevice& device);
    // Destroys the page textures (the CPU pages stay, so a later sync restores them).
    void ReleaseTextures(IRenderDevice& device);

private:
    struct Page {
        int size = 0;
        AtlasSkyline packer{0, 0};
        std::vector<uint8_t> rgba;
        TextureId texture = 0;
        int textureSize = 0;  // size the texture was created with
        bool dirty = false;
        int dirtyMinX = 0, dirtyMinY = 0, dirtyMaxX = 0, dirtyMaxY = 0;
    };
    struct Entry {
        bool present = false;
        bool rendered = false;
        AtlasGlyph glyph;
    };

    static uint64_t Key(FontId font, int pixelSize, char32_t codePoint);
    bool Place(int w, int h, int& page, int& x, int& y);
    void GrowPage(Page& page, int newSize);
    void Blit(Page& page, int x, int y, const GlyphBitmap& bitmap);

    IFontRasterizer& _rasterizer;
    Settings _settings;
    std::vector<Page> _pages;
    std::unordered_map<uint64_t, Entry> _glyphs;
    std::unordered_map<uint64_t, FontMetrics> _fontMetrics;
    uint64_t _generation = 0;
};

} // namespace sk::engine
