/*
 * Turns UTF-8 text into positioned glyph quads. The text is decoded once, then broken into lines
 * from glyph metrics, repeatedly at different sizes when best fit searches for one. Once the size
 * is settled, lines are cut and aligned, and glyphs are fetched from the atlas to build the quads.
 * The result object is also the working state: BreakLines reads its code points and rewrites its
 * lines and places, whose x stays relative to the line start until alignment adds the line's left
 * edge.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextUtf8.h"

#include <cmath>

namespace sk::engine {

namespace {

// Slack in pixels so that rounding does not wrap or reject text that just fills its box: a width
// of 100 accepts up to 100.5.
constexpr float kFitTolerance = 0.5f;
constexpr int kTabWidthInSpaces = 4;

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// U+00A0 draws nothing but is not a breaking space, so it marks no word break and counts in the
// width even at a line's end.
bool IsInvisible(char32_t c) { return IsBreakingSpace(c) || c == U'\n' || c == U'\r' || c == 0xA0; }

float Round(float v) { return std::floor(v + 0.5f); }

// The code point actually drawn for c: c itself, else U+FFFD, else '?'; 0 when none exists.
char32_t Resolve(GlyphAtlas& atlas, FontId font, int size, char32_t c, float& advance) {
    advance = 0.0f;
    if (c == U'\n' || c == U'\r') return 0;
    // A tab is a fixed advance of four spaces, not a jump to the next tab stop.
    if (c == U'\t') {
        if (const GlyphMetrics* m = atlas.GetGlyphMetrics(font, size, U' ')) advance = m->advance * kTabWidthInSpaces;
        return 0;
    }
    for (char32_t candidate : {c, kReplacementCharacter, char32_t(U'?')}) {
        if (const GlyphMetrics* m = atlas.GetGlyphMetrics(font, size, candidate)) {
            advance = m->advance;
            return candidate;
        }
    }
    return 0;
}

// Scans back to the last code point that is not a breaking space, so trailing spaces do not shift
// centred or right-aligned lines. A line of spaces alone has width 0. Needs x relative to the line
// start, as it is during BreakLines.
float LineWidth(const TextLayoutResult& r, std::size_t first, std::size_t end) {
    for (std::size_t k = end; k > first; --k) {
        if (!IsBreakingSpace(r.codePoints[k - 1])) return r.places[k - 1].x + r.places[k - 1].advance;
    }
    return 0.0f;
}

// Breaks the decoded text into lines at the given size; fills lines, places (x
// relative to the line start), the drawn code points and the block size. Returns
// false for an unknown font.
bool BreakLines(GlyphAtlas& atlas, const TextLayoutSettings& s, int size, TextLayoutResult& r,
                std::u32string& drawn) {
    const FontMetrics* fm = atlas.GetFontMetrics(s.font, size);
    r.lines.clear();
    r.places.assign(r.codePoints.size(), {});
    drawn.assign(r.codePoints.size(), 0);
    r.fontSize = size;
    if (!fm) {
        r.ascent = r.lineHeight = r.lineAdvance = 0.0f;
        r.size = {0.0f, 0.0f};
        r.lines.push_back({});
        return false;
    }
    r.ascent = fm->ascent;
    r.lineHeight = fm->lineHeight;
    r.lineAdvance = fm->lineHeight * s.lineSpacing;

    const std::size_t n = r.codePoints.size();
    const float maxWidth = s.box.x + kFitTolerance;
    std::size_t lineStart = 0;
    std::size_t wordStart = 0;  // where the line may break; lineStart when no break yet
    float x = 0.0f;
    // Until this pushes the line, r.lines.size() is the index of the line being built, which is
    // how places get their line number.
    auto finish = [&](std::size_t end) {
        TextLine line;
        line.first = lineStart;
        line.count = end - lineStart;
        line.width = LineWidth(r, lineStart, end);
        r.lines.push_back(line);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = r.codePoints[i];
        float advance = 0.0f;
        drawn[i] = Resolve(atlas, s.font, size, c, advance);
        if (c == U'\n') {
            // The newline belongs to the line it ends, so its place must be set before finish
            // raises the line count.
            r.places[i] = {x, 0.0f, static_cast<int>(r.lines.size())};
            finish(i);
            lineStart = wordStart = i + 1;
            x = 0.0f;
            continue;
        }
        // Breaks at the last word start, or right before i when the line has none, then places the
        // moved characters again from x = 0. With a box of 50 and 10-pixel glyphs, "ab cdefgh"
        // overflows at 'e' and breaks before 'c', then overflows at 'h' and breaks there: "ab ",
        // "cdefg", "h". It loops because the moved part may still be too wide with c added. The
        // test i > lineStart ends the loop and leaves a glyph wider than the box alone on its
        // line. Spaces never trigger a break; they hang past the edge.
        while (s.wrap && !IsBreakingSpace(c) && i > lineStart && x + advance > maxWidth) {
            const std::size_t breakAt = wordStart > lineStart ? wordStart : i;
            finish(breakAt);
            lineStart = wordStart = breakAt;
            x = 0.0f;
            for (std::size_t k = breakAt; k < i; ++k) {
                r.places[k] = {x, r.places[k].advance, static_cast<int>(r.lines.size())};
                x += r.places[k].advance;
            }
        }
        r.places[i] = {x, advance, static_cast<int>(r.lines.size())};
        x += advance;
        // Only the first character after a run of spaces becomes a break point, so the whole run
        // stays on the line above, where LineWidth ignores it at the end.
        if (IsBreakingSpace(c) && i + 1 < n && !IsBreakingSpace(r.codePoints[i + 1])) wordStart = i + 1;
    }
    // Runs even for empty text or after a final newline, so there is at least one line and the
    // size() - 1 below cannot wrap around.
    finish(n);

    float widest = 0.0f;
    for (const auto& line : r.lines) widest = std::max(widest, line.width);
    // Spacing applies only between lines: three lines of height 20 at spacing 1.5 give 20 + 2 * 30
    // = 80.
    r.size = {widest, r.lineHeight + static_cast<float>(r.lines.size() - 1) * r.lineAdvance};
    r.fits = r.size.x <= s.box.x + kFitTolerance && r.size.y <= s.box.y + kFitTolerance;
    return true;
}

} // namespace

void TextLayout::Layout(std::string_view text, const TextLayoutSettings& s, GlyphAtlas& atlas,
                        TextLayoutResult& r) {
    r.codePoints = TextUtf8::Decode(text);
    r.quads.clear();
    std::u32string drawn;

    int size = std::max(1, s.fontSize);
    if (!BreakLines(atlas, s, size, r, drawn)) return;
    if (s.bestFit && !r.fits) {
        // Largest fitting size, assuming the block shrinks with the size.
        int lo = std::max(1, std::min(s.bestFitMinSize, size)), hi = size - 1;
        // Stays at the lower bound when no probed size fits, so the text is then laid out there
        // and overflows. For sizes 8 to 32 the first probe is (8 + 31) / 2 = 19, as 32 has already
        // failed.
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            BreakLines(atlas, s, mid, r, drawn);
            if (r.fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
        // The last probe may have been a size that did not fit, so lines, places and drawn are
        // rebuilt for the chosen one.
        BreakLines(atlas, s, size, r, drawn);
    }

    // Truncation keeps the lines that fit entirely.
    std::size_t visibleLines = r.lines.size();
    if (s.truncate) {
        visibleLines = 0;
        while (visibleLines < r.lines.size() &&
               static_cast<float>(visibleLines) * r.lineAdvance + r.lineHeight <= s.box.y + kFitTolerance) {
            ++visibleLines;
        }
        // Cut lines keep their places and still get a position below, so carets work in them; they
        // only produce no quads.
        for (std::size_t i = visibleLines; i < r.lines.size(); ++i) r.lines[i].visible = false;
    }
    // Counts visible lines only, so truncated text is aligned by what is shown.
    const float blockHeight =
        visibleLines == 0 ? 0.0f : r.lineHeight + static_cast<float>(visibleLines - 1) * r.lineAdvance;

    // Relies on the enum's order of three rows of three: MiddleRight is 5, giving row 5 / 3 = 1
    // and column 5 % 3 = 2.
    const int align = static_cast<int>(s.alignment);
    const int vertical = align / 3, horizontal = align % 3;
    const float top = vertical == 0 ? 0.0f : vertical == 1 ? Round((s.box.y - blockHeight) * 0.5f) : Round(s.box.y - blockHeight);

    for (std::size_t li = 0; li < r.lines.size(); ++li) {
        TextLine& line = r.lines[li];
        line.left = horizontal == 0 ? 0.0f
                    : horizontal == 1 ? Round((s.box.x - line.width) * 0.5f)
                                      : Round(s.box.x - line.width);
        line.baseline = Round(top + r.ascent + static_cast<float>(li) * r.lineAdvance);
    }
    for (auto& place : r.places) place.x += r.lines[static_cast<std::size_t>(place.line)].left;

    for (const TextLine& line : r.lines) {
        if (!line.visible) continue;
        for (std::size_t k = line.first; k < line.first + line.count; ++k) {
            // Tests the original code point, not the drawn one: a font without U+3000 may resolve
            // it to U+FFFD for the advance, yet no replacement glyph must appear.
            if (IsInvisible(r.codePoints[k]) || drawn[k] == 0) continue;
            const AtlasGlyph* glyph = atlas.GetGlyph(s.font, size, drawn[k]);
            if (!glyph || glyph->page < 0) continue;
            TextQuad quad;
            quad.min = {Round(r.places[k].x + static_cast<float>(glyph->metrics.bearingX)),
                        line.baseline - static_cast<float>(glyph->metrics.bearingY)};
            quad.max = quad.min + glm::vec2(glyph->metrics.width, glyph->metrics.height);
            quad.page = glyph->page;
            quad.atlasRect = {glyph->x, glyph->y, glyph->metrics.width, glyph->metrics.height};
            quad.index = static_cast<uint32_t>(k);
            r.quads.push_back(quad);
        }
    }
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextLayoutSettings& settings, GlyphAtlas& atlas) {
    TextLayoutResult result;
    Layout(text, settings, atlas, result);
    return result;
}

glm::vec2 TextLayout::CaretPosition(const TextLayoutResult& layout, std::size_t index) {
    if (layout.lines.empty()) return {0.0f, 0.0f};
    auto lineTop = [&](std::size_t line) { return layout.lines[line].baseline - layout.ascent; };
    if (index < layout.places.size()) {
        const auto& place = layout.places[index];
        return {place.x, lineTop(static_cast<std::size_t>(place.line))};
    }
    // Past the end, a text ending in a newline has an empty last line, so the caret goes to that
    // line's left edge; the last place belongs to the line above.
    const TextLine& last = layout.lines.back();
    if (layout.places.empty() || last.count == 0) return {last.left, lineTop(layout.lines.size() - 1)};
    const auto& place = layout.places.back();
    return {place.x + place.advance, lineTop(layout.lines.size() - 1)};
}

} // namespace sk::engine
