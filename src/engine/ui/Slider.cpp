/*
 * Keeps one number inside a range and mirrors it in the anchors of the fill and handle rects.
 * Pointer input becomes a fraction of the slide area, then a value through SetNormalizedValue and
 * SetValue, so dragging and code share the clamping and change check in Set.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace sk::engine {

void Slider::Awake() {
    Selectable::Awake();
    _value = Clamp(_value);
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // The limits may be given in either order; std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    const bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    // Raised last, so listeners read the new value and see the rects already moved.
    if (changed && notify) onValueChanged.Raise(_value);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Swapped limits still work: min 10, max 0, value 4 gives
    // -6 / -10 = 0.6.
    return maxValue == minValue ? 0.0f : std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (fillRect) {
        glm::vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // Reversed directions grow from the far end: t 0.3 spans 0.7 to 1.
        if (reverse) lo[axis] = 1.0f - t;
        else hi[axis] = t;
        fillRect->SetAnchors(lo, hi);
    }
    if (handleRect) {
        glm::vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // Equal anchors on the slide axis pin the handle to a point; the other axis keeps the full
        // span.
        lo[axis] = hi[axis] = reverse ? 1.0f - t : t;
        handleRect->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) return;
    RectTransform* area = nullptr;
    // The parent is measured because the handle itself moves with the value.
    if (handleRect) area = handleRect->ParentRect();
    if (!area && fillRect) area = fillRect->ParentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    glm::vec2 local;
    if (!area->ScreenPointToLocalPoint(data.position, local)) return;
    const UiRect r = area->Rect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (r.size[axis] <= 0.0f) return;
    // With min -100, size 200 and local 50, t is 0.75, or 0.25 once reversed.
    float t = (local[axis] - r.min[axis]) / r.size[axis];
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    UpdateFromPointer(data);
}

void Slider::OnBeginDrag(const PointerEventData& data) { UpdateFromPointer(data); }
void Slider::OnDrag(const PointerEventData& data) { UpdateFromPointer(data); }

} // namespace sk::engine
