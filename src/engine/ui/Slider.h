#pragma once

#include "engine/ui/Selectable.h"
#include "engine/events/CallbackList.h"

namespace sk::engine {

class RectTransform;

// A value between minValue and maxValue picked by pressing or dragging along the
// slider. The fill rect spans from the start to the value; the handle sits at it.
// Pointer positions are measured in the handle's parent rect (the slide area), or
// the fill's parent, or the slider's own rect.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    CallbackList<float> onValueChanged;

    void Awake() override;

    float Value() const { return _value; }
    // Clamps (and rounds for whole numbers); raises onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 between min and max.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);

    float _value = 0.0f;
};

} // namespace sk::engine
