/*
 * Flips an on/off state on clicks and shows it through a graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace sk::engine {

void Toggle::Awake() {
    Selectable::Awake();
    if (graphic) graphic->SetEnabled(_isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Runs before the unchanged check, so the graphic is brought into line either way.
    if (graphic) graphic->SetEnabled(on);
    if (on == _isOn) return;
    _isOn = on;
    if (notify) onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

} // namespace sk::engine
