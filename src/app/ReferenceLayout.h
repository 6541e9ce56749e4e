#pragma once

#include <glm/vec2.hpp>

namespace sk {

// The harness's reference layout: the whole screen as 1080 x 1920 units with the
// origin at the top-left corner and y down, whatever the screen's size or shape (the
// convention of the UI queries, so a rect from a dump is where a tap lands). Maps
// it to screen pixels (origin bottom-left, y up, as Input uses) and back.
class ReferenceLayout {
public:
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    explicit ReferenceLayout(glm::vec2 screenPixels);

    // Screen pixels per reference unit along x and y.
    glm::vec2 Scale() const { return _scale; }
    // A reference point to a screen pixel position.
    glm::vec2 ToScreen(glm::vec2 reference) const;
    // A screen pixel position to a reference point.
    glm::vec2 FromScreen(glm::vec2 screen) const;

private:
    glm::vec2 _screen;
    glm::vec2 _scale;
};

}  // namespace sk
