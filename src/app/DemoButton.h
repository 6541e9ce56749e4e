#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace sk::engine {
struct UiBatch;
}

namespace sk {

class ReferenceLayout;

// A flat button of the demo scene: a rectangle in reference-layout units (origin
// top-left) that counts clicks. A click is a press and a release both inside it.
class DemoButton : public engine::Component {
public:
    glm::vec2 min{0.0f};        // top-left corner, reference units
    glm::vec2 size{100.0f};
    glm::vec4 color{1.0f};
    glm::vec4 pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    std::function<void()> onClick;  // called after each click

    // Counts a click when the pointer goes up inside after going down inside.
    void Update() override;

    int Clicks() const { return _clicks; }
    bool Pressed() const { return _pressed; }
    // Whether a reference point lies inside the button.
    bool Contains(glm::vec2 reference) const;
    // Appends the button's quad to batch (framebuffer pixels, top-left origin).
    void Emit(engine::UiBatch& batch, const ReferenceLayout& layout) const;

private:
    int _clicks = 0;
    bool _pressed = false;
};

}  // namespace sk
