/*
 * Attaches a click listener that raises ButtonClicked through the button's own event hub.
 */
#include "screens/ExtensionMethod.h"

#include "engine/ui/Button.h"
#include "game_flow/GameEvents.h"

namespace sk {

void ExtensionMethod::PlayButtonClickSound(engine::Button& button) {
    button.onClick.Add([&button] { button.events().Raise(events::ButtonClicked{}); });
}

} // namespace sk
