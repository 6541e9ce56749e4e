#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

#include <glm/vec4.hpp>

namespace sk::engine {

class Graphic;

// Base of the controls that respond to the pointer (Button, Toggle, Slider, input
// field, drop-down). Tints its target graphic for its state: normal, pressed, or
// not interactable (its own flag or a canvas group above).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // the Graphic on the same object when left empty
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    // Held down by the pointer right now.
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    // Applies the tint of the current state to the target graphic.
    void ApplyTint();

private:
    bool _pressed = false;
};

} // namespace sk::engine
