/*
 * Lays text out in raster pixels and converts the result back to canvas units. PrepareLayout binds
 * the atlas, font and scale and refreshes the cached layout; Populate, DrawBounds and the caret
 * methods then read that cache and divide by the scale. LayoutValue measures separately and leaves
 * the cached quads alone, though it rebinds as well.
 */
#include "engine/ui/Text.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

#include <glm/common.hpp>

#include <cmath>

namespace sk::engine {

namespace {

// Decides whether the cached layout can be reused, so a setting that affects layout has to be
// compared here too.
bool Same(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.alignment == b.alignment && a.box == b.box &&
           a.wrap == b.wrap && a.truncate == b.truncate && a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit &&
           a.bestFitMinSize == b.bestFitMinSize;
}

// At least one pixel: size 40 at scale 0.01 rounds to 0 and becomes 1.
int RasterSize(float size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

} // namespace

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _dirty = true;
    MarkUiChanged(*this, UiChange::Layout);
}

TextLayoutSettings Text::Settings(float scale, glm::vec2 rectSize) const {
    TextLayoutSettings s;
    s.font = _font;
    s.fontSize = RasterSize(static_cast<float>(fontSize), scale);
    s.alignment = alignment;
    // The box is scaled like the font size, so wrapping and fitting happen in the same pixels as
    // the glyphs.
    s.box = rectSize * scale;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.bestFit = bestFit;
    s.bestFitMinSize = RasterSize(static_cast<float>(minSize), scale);
    return s;
}

bool Text::Bind(Canvas& canvas) {
    _atlas = canvas.fontAtlas;
    _font = font != 0 ? font : canvas.defaultFont;
    _scale = canvas.ScaleFactor();
    return _atlas != nullptr && _scale > 0.0f;
}

void Text::PrepareLayout(Canvas& canvas) {
    if (!Bind(canvas)) return;
    const TextLayoutSettings s = Settings(_scale, Rect().Rect().size);
    // The quads store rectangles inside atlas pages, so a layout is reused only under the atlas
    // generation recorded with it, even if text and settings are the same.
    if (!_dirty && Same(s, _laidOut) && _generation == _atlas->Generation()) return;
    TextLayout::Layout(_text, s, *_atlas, _layout);
    _laidOut = s;
    _generation = _atlas->Generation();
    _dirty = false;
    ++_layoutCount;
}

void Text::Populate(UiMeshBuilder& b) {
    if (!_atlas || _layout.quads.empty()) return;
    const UiRect r = Rect().Rect();
    const float inv = 1.0f / _scale;
    // Layout y runs down from the top edge while rect y runs up, hence the subtraction and the
    // swapped min and max below. With the top at 100 and scale 2, a quad from y 20 to 60 lands
    // between 70 and 90.
    const glm::vec2 topLeft{r.min.x, r.Max().y};
    const glm::vec4 c = DrawColor();
    for (const TextQuad& q : _layout.quads) {
        const float size = static_cast<float>(_atlas->PageSize(q.page));
        b.SetMaterial(_atlas->PageTexture(q.page), effect, effectParams);
        const glm::vec2 min{topLeft.x + q.min.x * inv, topLeft.y - q.max.y * inv};
        const glm::vec2 max{topLeft.x + q.max.x * inv, topLeft.y - q.min.y * inv};
        // The atlas rect holds x, y, width and height in page pixels; dividing by the page size
        // gives the two corners.
        const glm::vec4 uv{q.atlasRect.x / size, q.atlasRect.y / size, (q.atlasRect.x + q.atlasRect.z) / size,
                           (q.atlasRect.y + q.atlasRect.w) / size};
        b.AddRect(min, max, uv, c);
    }
}

float Text::LayoutValue(LayoutSize kind, int axis) {
    if (kind == LayoutSize::Flexible) return -1.0f;
    if (kind == LayoutSize::Min) return 0.0f;
    Canvas* canvas = Rect().RootCanvas();
    if (!canvas || !Bind(*canvas)) return 0.0f;
    // Preferred width: one unwrapped line per paragraph; preferred height: wrapped at the current width.
    TextLayoutSettings s = Settings(_scale, axis == 0 ? glm::vec2(1e6f, 1e6f) : glm::vec2(Rect().Rect().size.x, 1e6f));
    // Shrinking or dropping lines would hide the size the text really wants, so both are off while
    // measuring.
    s.bestFit = false;
    s.truncate = false;
    if (axis == 0) s.wrap = false;
    const TextLayoutResult measured = TextLayout::Layout(_text, s, *_atlas);
    return measured.size[axis] / _scale;
}

UiRect Text::DrawBounds() const {
    const UiRect r = Rect().Rect();
    if (_layout.quads.empty() || _scale <= 0.0f) return r;
    glm::vec2 lo = r.min, hi = r.Max();
    const glm::vec2 topLeft{r.min.x, r.Max().y};
    for (const TextQuad& q : _layout.quads) {
        // Starts from the rect and only grows, so glyphs that overflow it are covered as well.
        lo = glm::min(lo, glm::vec2(topLeft.x + q.min.x / _scale, topLeft.y - q.max.y / _scale));
        hi = glm::max(hi, glm::vec2(topLeft.x + q.max.x / _scale, topLeft.y - q.min.y / _scale));
    }
    return {lo, hi - lo};
}

float Text::ShownFontSize() const { return static_cast<float>(_layout.fontSize) / _scale; }

glm::vec2 Text::CaretLocalPosition(std::size_t index) const {
    const UiRect r = Rect().Rect();
    const glm::vec2 c = TextLayout::CaretPosition(_layout, index);
    return {r.min.x + c.x / _scale, r.Max().y - c.y / _scale};
}

float Text::LineHeightLocal() const { return _layout.lineHeight / _scale; }

} // namespace sk::engine
