#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace sk::engine {

class GlyphAtlas;

// Whether lines wrap at the rect's width or run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Whether lines below the rect are dropped or drawn past it.
enum class VerticalWrapMode { Truncate, Overflow };

// UTF-8 text drawn with the canvas's glyph atlas. Glyphs are rasterized at the
// on-screen pixel size (font size × canvas scale), so text stays sharp on every
// screen; the layout is redone only when the text, a setting, the rect or the
// canvas scale changes.
class Text : public Graphic {
public:
    LayoutSetting<FontId> font{this, 0};  // 0 = the canvas's default font
    LayoutSetting<int> fontSize{this, 40};  // reference units
    LayoutSetting<TextAlignment> alignment{this, TextAlignment::UpperLeft};
    LayoutSetting<HorizontalWrapMode> horizontalOverflow{this, HorizontalWrapMode::Wrap};
    LayoutSetting<VerticalWrapMode> verticalOverflow{this, VerticalWrapMode::Overflow};
    LayoutSetting<float> lineSpacing{this, 1.0f};
    LayoutSetting<bool> bestFit{this, false};  // shrink down to minSize until the text fits the rect
    LayoutSetting<int> minSize{this, 10};

    Text() { raycastTarget = false; }

    const std::string& GetText() const { return _text; }
    // Replaces the text; nothing is redone when it is unchanged.
    void SetText(std::string_view text);

    void PrepareLayout(Canvas& canvas) override;
    void Populate(UiMeshBuilder& builder) override;
    float LayoutValue(LayoutSize kind, int axis) override;
    UiRect DrawBounds() const override;

    // The last layout (in raster pixels of the layout box) and how many were made.
    const TextLayoutResult& Layout() const { return _layout; }
    int LayoutCount() const { return _layoutCount; }
    // Font size used by the last layout after best fit, reference units.
    float ShownFontSize() const;
    // Top of the caret before code point index, in local rect space, and the line height.
    glm::vec2 CaretLocalPosition(std::size_t index) const;
    float LineHeightLocal() const;

private:
    TextLayoutSettings Settings(float scale, glm::vec2 rectSize) const;
    bool Bind(Canvas& canvas);

    std::string _text;
    bool _dirty = true;
    GlyphAtlas* _atlas = nullptr;
    FontId _font = 0;
    float _scale = 1.0f;
    TextLayoutSettings _laidOut;
    uint64_t _generation = 0;
    TextLayoutResult _layout;
    int _layoutCount = 0;
};

} // namespace sk::engine
