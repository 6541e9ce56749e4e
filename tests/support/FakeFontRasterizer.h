#pragma once

#include "engine/render/IFontRasterizer.h"

#include <set>

namespace sk::test {

// Monospace glyphs with exact metrics for layout tests: at pixel size s every glyph
// advances s / 2, the line is s high with the baseline at 4s / 5. Bitmaps are solid
// (advance - 2) x ascent boxes one pixel right of the pen; spaces are blank.
class FakeFontRasterizer : public engine::IFontRasterizer {
public:
    engine::FontId font = 1;
    std::set<char32_t> missing;  // code points no face has
    int renderCalls = 0;

    bool GetFontMetrics(engine::FontId id, int size, engine::FontMetrics& out) override {
        if (id != font) return false;
        out.ascent = static_cast<float>(Ascent(size));
        out.descent = static_cast<float>(size - Ascent(size));
        out.lineHeight = static_cast<float>(size);
        return true;
    }
    bool GetGlyphMetrics(engine::FontId id, int size, char32_t cp, engine::GlyphMetrics& out) override {
        if (id != font || missing.count(cp)) return false;
        const bool blank = cp == U' ';
        out.advance = static_cast<float>(size / 2);
        out.bearingX = blank ? 0 : 1;
        out.bearingY = blank ? 0 : Ascent(size);
        out.width = blank ? 0 : size / 2 - 2;
        out.height = blank ? 0 : Ascent(size);
        return true;
    }
    bool RenderGlyph(engine::FontId id, int size, char32_t cp, engine::GlyphBitmap& out) override {
        ++renderCalls;
        if (!GetGlyphMetrics(id, size, cp, out.metrics)) return false;
        // Each glyph's coverage value encodes its code point so tests can find it in a page.
        out.alpha.assign(static_cast<std::size_t>(out.metrics.width) * out.metrics.height,
                         static_cast<uint8_t>(1 + cp % 250));
        return true;
    }

    static int Ascent(int size) { return size * 4 / 5; }
};

} // namespace sk::test
