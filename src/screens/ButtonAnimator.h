#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {
class Button;
class Image;
class RectTransform;
class Transform;
}

namespace sk {

struct GameContext;

// Squeezes its button while pressed and springs it back on release, with a light haptic
// tick; an invisible touch area keeps the button's full size on screen meanwhile.
class ButtonAnimator : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    explicit ButtonAnimator(GameContext& context) : _context(context) {}

    // Pressed scale as a factor of the unpressed scale.
    float buttonScaleOnPointerDown = 0.8f;
    // Seconds of the squeeze and of the spring back.
    float pressDuration = 0.2f;
    // The invisible touch area ("ClickableArea"), made when created.
    engine::Image* clickableAreaPlaceholder = nullptr;

    // Remembers the unpressed size and scale and makes the touch area.
    void Awake() override;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

private:
    bool CanAnimate() const;
    void ResizeClickableArea();

    GameContext& _context;
    engine::Button* _button = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    engine::Transform* _transform = nullptr;
    glm::vec2 _originalSizeDelta{0.0f};
    glm::vec3 _originalScale{1.0f};
};

} // namespace sk
