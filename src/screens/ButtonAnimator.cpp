/*
 * Tweens the button's scale on press and release, and on each tween update resizes a child image
 * the opposite way. Both work from the size and scale stored in Awake, so a half-finished
 * animation never becomes the new resting state.
 */
#include "screens/ButtonAnimator.h"

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/ScreenFeedback.h"

#include <glm/geometric.hpp>

namespace sk {

void ButtonAnimator::Awake() {
    _button = GetComponent<engine::Button>();
    _rectTransform = GetComponent<engine::RectTransform>();
    _transform = &transform();
    if (!_rectTransform) return;
    _originalSizeDelta = _rectTransform->Rect().size;
    _originalScale = _transform->LocalScale();

    engine::RectTransform& area = engine::RectTransform::Create(scene(), "ClickableArea", _rectTransform);
    area.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, _originalSizeDelta);
    area.transform().SetLocalScale(glm::vec3(1.0f));
    clickableAreaPlaceholder = &area.gameObject().AddComponent<engine::Image>();
    clickableAreaPlaceholder->color = {0.0f, 0.0f, 0.0f, 0.0f};
}

bool ButtonAnimator::CanAnimate() const { return _button && _button->Enabled() && _button->IsInteractable(); }

void ButtonAnimator::OnPointerDown(const engine::PointerEventData&) {
    if (!CanAnimate()) return;
    tweens().Kill(_transform);
    // The target comes from the stored scale, not the current one, so repeated presses stay at 0.8
    // instead of shrinking to 0.64.
    engine::Scale(tweens(), *_transform, _originalScale * buttonScaleOnPointerDown, pressDuration)
        .SetEase(engine::Ease::OutBack)
        .OnUpdate([this] { ResizeClickableArea(); });
    ScreenFeedback::Haptic(*this, _context, platform::HapticPulse::LightImpact);
}

void ButtonAnimator::OnPointerUp(const engine::PointerEventData&) {
    if (!CanAnimate()) return;
    tweens().Kill(_transform);
    engine::Scale(tweens(), *_transform, _originalScale, pressDuration)
        .SetEase(engine::Ease::OutBounce)
        .OnUpdate([this] { ResizeClickableArea(); });
}

// The area is a child and shrinks with the button, so its size is multiplied by the inverse ratio.
// At a uniform scale of 0.8, k is 1.25: a width of 100 becomes 125, which shows as 100 again.
void ButtonAnimator::ResizeClickableArea() {
    if (!clickableAreaPlaceholder) return;
    const float current = glm::length(_transform->LocalScale());
    // A scale of zero would make the division below blow up.
    if (current <= 0.0f) return;
    const float k = glm::length(_originalScale) / current;
    clickableAreaPlaceholder->Rect().SetSizeDelta(_originalSizeDelta * k);
}

} // namespace sk
