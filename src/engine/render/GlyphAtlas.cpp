/*
 * Caches glyphs and packs their coverage into growing CPU pages that are mirrored to textures on
 * demand. GetGlyph drives the work: it rasterizes once, Place finds room and may grow or add a
 * page, and Blit writes the pixels and widens the page's dirty rectangle. SyncTextures later
 * uploads that rectangle, or the whole page when its size changed. Growth alters texture
 * coordinates but not pixel positions, so users of UvRect must ask again when Generation changes.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

namespace sk::engine {

GlyphAtlas::GlyphAtlas(IFontRasterizer& rasterizer) : GlyphAtlas(rasterizer, Settings{}) {}

GlyphAtlas::GlyphAtlas(IFontRasterizer& rasterizer, Settings settings)
    : _rasterizer(rasterizer), _settings(settings) {
    // The order matters: the maximum is raised to the already clamped initial size, so 4 and 8
    // both become 16. A positive initial size also lets doubling make progress.
    _settings.initialPageSize = std::max(16, _settings.initialPageSize);
    _settings.maxPageSize = std::max(_settings.initialPageSize, _settings.maxPageSize);
    _settings.maxPages = std::max(1, _settings.maxPages);
    _settings.padding = std::max(0, _settings.padding);
}

// Frees only CPU memory. The atlas keeps no device, so ReleaseTextures has to run before this if
// textures exist.
GlyphAtlas::~GlyphAtlas() = default;

uint64_t GlyphAtlas::Key(FontId font, int pixelSize, char32_t codePoint) {
    // Font in bits 48-63, size in bits 32-47, code point below: font 2, size 16, 'A' gives
    // 0x0002001000000041. Only the low 16 bits of font and size take part, so both must stay below
    // 65536 for keys to be distinct.
    return (static_cast<uint64_t>(font & 0xFFFFu) << 48) |
           (static_cast<uint64_t>(static_cast<uint32_t>(pixelSize) & 0xFFFFu) << 32) |
           static_cast<uint64_t>(codePoint);
}

const FontMetrics* GlyphAtlas::GetFontMetrics(FontId font, int pixelSize) {
    const uint64_t key = Key(font, pixelSize, 0);
    if (auto it = _fontMetrics.find(key); it != _fontMetrics.end()) return &it->second;
    FontMetrics metrics;
    // A failure is not cached, so an unknown font is asked for again on the next call. Returned
    // pointers survive later inserts because unordered_map does not move its elements.
    if (!_rasterizer.GetFontMetrics(font, pixelSize, metrics)) return nullptr;
    return &_fontMetrics.emplace(key, metrics).first->second;
}

const GlyphMetrics* GlyphAtlas::GetGlyphMetrics(FontId font, int pixelSize, char32_t codePoint) {
    const uint64_t key = Key(font, pixelSize, codePoint);
    auto it = _glyphs.find(key);
    if (it == _glyphs.end()) {
        // A missing glyph is cached too, with present false. rendered stays false, so a later
        // GetGlyph still rasterizes this entry.
        Entry entry;
        entry.present = _rasterizer.GetGlyphMetrics(font, pixelSize, codePoint, entry.glyph.metrics);
        it = _glyphs.emplace(key, entry).first;
    }
    return it->second.present ? &it->second.glyph.metrics : nullptr;
}

const AtlasGlyph* GlyphAtlas::GetGlyph(FontId font, int pixelSize, char32_t codePoint) {
    const uint64_t key = Key(font, pixelSize, codePoint);
    Entry& entry = _glyphs[key];
    if (entry.rendered) return entry.present ? &entry.glyph : nullptr;
    // Set before rendering so that a glyph the font lacks, or one that found no room, is not tried
    // again on later calls.
    entry.rendered = true;
    GlyphBitmap bitmap;
    entry.present = _rasterizer.RenderGlyph(font, pixelSize, codePoint, bitmap);
    if (!entry.present) return nullptr;
    entry.glyph.metrics = bitmap.metrics;
    const int w = bitmap.metrics.width, h = bitmap.metrics.height;
    // Blank glyphs skip packing, and the size check keeps Blit from reading past the end of alpha.
    // Such glyphs, and those without room, are still returned with page -1 so that text can
    // advance over them.
    if (w > 0 && h > 0 && bitmap.alpha.size() >= static_cast<std::size_t>(w) * h) {
        int page = -1, x = 0, y = 0;
        // Padding is reserved but never drawn, which leaves a gap to the next glyph on the right
        // and below.
        if (Place(w + _settings.padding, h + _settings.padding, page, x, y)) {
            entry.glyph.page = page;
            entry.glyph.x = x;
            entry.glyph.y = y;
            Blit(_pages[static_cast<std::size_t>(page)], x, y, bitmap);
        }
    }
    return &entry.glyph;
}

bool GlyphAtlas::Place(int w, int h, int& pageIndex, int& x, int& y) {
    // Besides rejecting early, this lets the last loop below end: an empty page grown to the
    // maximum can hold the rectangle.
    if (w > _settings.maxPageSize || h > _settings.maxPageSize) return false;
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Page& page = _pages[i];
        while (true) {
            if (page.packer.Insert(w, h, x, y)) {
                pageIndex = static_cast<int>(i);
                return true;
            }
            if (page.size >= _settings.maxPageSize) break;
            // Each page is grown to its limit before the next one is tried. An initial size of 600
            // with a maximum of 2048 goes 600, 1200, 2048.
            GrowPage(page, std::min(page.size * 2, _settings.maxPageSize));
        }
    }
    if (static_cast<int>(_pages.size()) >= _settings.maxPages) return false;
    Page& page = _pages.emplace_back();
    page.packer = AtlasSkyline(0, 0);
    GrowPage(page, _settings.initialPageSize);
    while (!page.packer.Insert(w, h, x, y)) GrowPage(page, std::min(page.size * 2, _settings.maxPageSize));
    pageIndex = static_cast<int>(_pages.size()) - 1;
    return true;
}

void GlyphAtlas::GrowPage(Page& page, int newSize) {
    const int old = page.size;
    std::vector<uint8_t> rgba(static_cast<std::size_t>(newSize) * newSize * 4, 0);
    // Texels start white with zero alpha, so filtering at glyph edges blends towards white and not
    // black.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    // Rows are copied one by one because the row stride changes with the page size; every glyph
    // keeps its x and y.
    for (int row = 0; row < old; ++row) {
        std::memcpy(&rgba[static_cast<std::size_t>(row) * newSize * 4], &page.rgba[static_cast<std::size_t>(row) * old * 4],
                    static_cast<std::size_t>(old) * 4);
    }
    page.rgba = std::move(rgba);
    page.size = newSize;
    page.packer.Grow(newSize, newSize);
    // The first sizing of a new page moves no texture coordinates, so it does not count.
    if (old > 0) ++_generation;
}

void GlyphAtlas::Blit(Page& page, int x, int y, const GlyphBitmap& bitmap) {
    const int w = bitmap.metrics.width, h = bitmap.metrics.height;
    for (int row = 0; row < h; ++row) {
        uint8_t* dst = &page.rgba[(static_cast<std::size_t>(y + row) * page.size + x) * 4];
        const uint8_t* src = &bitmap.alpha[static_cast<std::size_t>(row) * w];
        // Only alpha is written; the colour channels stay white from GrowPage.
        for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
    }
    if (!page.dirty) {
        page.dirty = true;
        page.dirtyMinX = x;
        page.dirtyMinY = y;
        // The maxima are exclusive, so the width to upload is simply max minus min.
        page.dirtyMaxX = x + w;
        page.dirtyMaxY = y + h;
    } else {
        page.dirtyMinX = std::min(page.dirtyMinX, x);
        page.dirtyMinY = std::min(page.dirtyMinY, y);
        page.dirtyMaxX = std::max(page.dirtyMaxX, x + w);
        page.dirtyMaxY = std::max(page.dirtyMaxY, y + h);
    }
}

// at() throws for a page out of range, including a negative one, which becomes a huge index.
int GlyphAtlas::PageSize(int page) const { return _pages.at(static_cast<std::size_t>(page)).size; }

const std::vector<uint8_t>& GlyphAtlas::PagePixels(int page) const {
    return _pages.at(static_cast<std::size_t>(page)).rgba;
}

TextureId GlyphAtlas::PageTexture(int page) const {
    return page >= 0 && page < PageCount() ? _pages[static_cast<std::size_t>(page)].texture : 0;
}

glm::vec4 GlyphAtlas::UvRect(const AtlasGlyph& glyph) const {
    if (glyph.page < 0 || glyph.page >= PageCount()) return {0, 0, 0, 0};
    const float size = static_cast<float>(_pages[static_cast<std::size_t>(glyph.page)].size);
    // A glyph at x 64, 32 wide, spans u 0.125 to 0.1875 in a 512 page, but 0.0625 to 0.09375 once
    // the page is 1024.
    return {glyph.x / size, glyph.y / size, (glyph.x + glyph.metrics.width) / size,
            (glyph.y + glyph.metrics.height) / size};
}

void GlyphAtlas::SyncTextures(IRenderDevice& device) {
    std::vector<uint8_t> scratch;
    for (Page& page : _pages) {
        // A texture of another size cannot take a partial update. The new one receives the whole
        // page, which also covers any pending dirty rectangle.
        if (page.texture == 0 || page.textureSize != page.size) {
            if (page.texture != 0) device.DestroyTexture(page.texture);
            page.texture = device.CreateTexture(page.size, page.size, page.rgba.data(), true, false);
            page.textureSize = page.size;
            page.dirty = false;
            continue;
        }
        if (!page.dirty) continue;
        const int w = page.dirtyMaxX - page.dirtyMinX, h = page.dirtyMaxY - page.dirtyMinY;
        // The rectangle's rows lie a full page width apart, so they are packed tightly before
        // being handed over without a stride.
        scratch.resize(static_cast<std::size_t>(w) * h * 4);
        for (int row = 0; row < h; ++row) {
            std::memcpy(&scratch[static_cast<std::size_t>(row) * w * 4],
                        &page.rgba[(static_cast<std::size_t>(page.dirtyMinY + row) * page.size + page.dirtyMinX) * 4],
                        static_cast<std::size_t>(w) * 4);
        }
        device.UpdateTexture(page.texture, page.dirtyMinX, page.dirtyMinY, w, h, scratch.data());
        page.dirty = false;
    }
}

void GlyphAtlas::ReleaseTextures(IRenderDevice& device) {
    for (Page& page : _pages) {
        if (page.texture != 0) device.DestroyTexture(page.texture);
        // A zero handle makes the next SyncTextures create the texture again from the CPU pixels.
        page.texture = 0;
        page.textureSize = 0;
    }
}

} // namespace sk::engine
