#pragma once

#include "engine/render/IFontRasterizer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {

class GlyphAtlas;

// Where a text block sits in its box: vertical part first, then horizontal.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// How one text is laid out. All sizes in pixels of the glyphs' raster size.
struct TextLayoutSettings {
    FontId font = 0;
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::UpperLeft;
    glm::vec2 box{0.0f, 0.0f};  // width and height the text is aligned (and wrapped) in
    bool wrap = true;           // break lines at spaces (inside long words if needed) to fit box.x
    bool truncate = false;      // leave out lines that do not fit entirely inside box.y
    float lineSpacing = 1.0f;   // factor on the font's line height
    bool bestFit = false;       // use the largest size in [bestFitMinSize, fontSize] that fits the box
    int bestFitMinSize = 8;
};

// One glyph to draw: a rectangle in box space (origin top-left, y down) and the
// glyph's bitmap in the atlas.
struct TextQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    int page = 0;
    glm::ivec4 atlasRect{0};  // x, y, width, height in the atlas page
    uint32_t index = 0;       // code point index in the decoded text
};

// One laid-out line: code points [first, first + count) without the break itself.
struct TextLine {
    std::size_t first = 0;
    std::size_t count = 0;
    float left = 0.0f;      // x of the line's start in box space
    float width = 0.0f;     // advance width without trailing spaces
    float baseline = 0.0f;  // y of the baseline in box space
    bool visible = true;    // false for lines cut by truncation
};

// Where each code point sits, for carets and hit tests.
struct TextCharPlace {
    float x = 0.0f;
    float advance = 0.0f;
    int line = 0;
};

struct TextLayoutResult {
    std::u32string codePoints;
    std::vector<TextQuad> quads;
    std::vector<TextLine> lines;
    std::vector<TextCharPlace> places;  // one per code point
    int fontSize = 0;                   // the size used (after best fit)
    float ascent = 0.0f;
    float lineHeight = 0.0f;            // of one line at the size used
    float lineAdvance = 0.0f;           // baseline to baseline
    glm::vec2 size{0.0f};               // width of the widest line, height of the block
    bool fits = true;                   // the block fits the box in both directions
};

// Lays out UTF-8 text: decoding, line breaks, wrapping, alignment, line spacing and
// best fit. Deterministic for a given rasterizer; glyphs are packed into the atlas.
class TextLayout {
public:
    // Lays out text into out (its buffers are reused). Code points the font lacks are
    // drawn as U+FFFD, or '?' when that is missing too.
    static void Layout(std::string_view text, const TextLayoutSettings& settings, GlyphAtlas& atlas,
                       TextLayoutResult& out);
    // Convenience form returning a new result.
    static TextLayoutResult Layout(std::string_view text, const TextLayoutSettings& settings, GlyphAtlas& atlas);
    // Caret position before code point index (index = count for the end): x of the
    // caret and the top of its line, box space.
    static glm::vec2 CaretPosition(const TextLayoutResult& layout, std::size_t index);
};

} // namespace sk::engine
