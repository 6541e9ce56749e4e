#pragma once

#include <glm/vec2.hpp>

namespace sk {

// Maps the reference layout the UI is authored in (1080 x 1920 units, origin at the
// top-left corner, y down) to screen pixels (origin bottom-left, y up, as Input
// uses) and back. The scale is the canvas's: 2^lerp(log2(w / 1080), log2(h / 1920),
// match), so with match 0 the layout's width fills the screen's width.
class ReferenceLayout {
public:
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    explicit ReferenceLayout(glm::vec2 screenPixels, float matchWidthOrHeight = 0.0f);

    // Screen pixels per reference unit.
    float Scale() const { return _scale; }
    // The screen's height in reference units (more than 1920 on a taller screen).
    float LayoutHeight() const { return _screen.y / _scale; }
    // A reference point to a screen pixel position.
    glm::vec2 ToScreen(glm::vec2 reference) const;
    // A screen pixel position to a reference point.
    glm::vec2 FromScreen(glm::vec2 screen) const;

private:
    glm::vec2 _screen;
    float _scale;
};

}  // namespace sk
