/*
 * Raises onClick on pointer clicks, unless the button is inactive or locked.
 */
#include "engine/ui/Button.h"

namespace sk::engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

} // namespace sk::engine
