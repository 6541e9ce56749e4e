#pragma once

#include <cstdint>
#include <vector>

namespace sk::engine {

// A loaded font: a primary face plus fallback faces for code points it lacks.
using FontId = uint32_t;

// Vertical metrics of a font at one pixel size, in pixels.
struct FontMetrics {
    float ascent = 0;      // baseline to the top of the tallest glyphs
    float descent = 0;     // baseline to the bottom of the lowest glyphs (positive)
    float lineHeight = 0;  // baseline-to-baseline distance at line spacing 1
};

// Placement of one glyph bitmap relative to the pen on the baseline, in pixels.
struct GlyphMetrics {
    float advance = 0;  // pen movement after the glyph
    int bearingX = 0;   // pen to the bitmap's left edge
    int bearingY = 0;   // baseline up to the bitmap's top edge
    int width = 0;      // bitmap size; 0 for blank glyphs such as the space
    int height = 0;
};

// One rendered glyph: coverage values, width * height bytes, rows top to bottom.
struct GlyphBitmap {
    GlyphMetrics metrics;
    std::vector<uint8_t> alpha;
};

// Renders glyphs of loaded fonts to alpha bitmaps. Implemented by the platform
// (SDL2_ttf) and by fixed fakes in tests.
class IFontRasterizer {
public:
    virtual ~IFontRasterizer() = default;

    // Vertical metrics of the font's primary face at pixelSize; false for an unknown font.
    virtual bool GetFontMetrics(FontId font, int pixelSize, FontMetrics& out) = 0;
    // Metrics of a code point from the first face of the font that has it; false when
    // no face has it. Cheap: does not render.
    virtual bool GetGlyphMetrics(FontId font, int pixelSize, char32_t codePoint, GlyphMetrics& out) = 0;
    // Renders a code point from the first face that has it; false when none has it.
    virtual bool RenderGlyph(FontId font, int pixelSize, char32_t codePoint, GlyphBitmap& out) = 0;
};

} // namespace sk::engine
