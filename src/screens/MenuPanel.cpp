/*
 * Connects the settings button, once Resolve has found it, to a toggle on settingsPanel.
 */
#include "screens/MenuPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace sk {

void MenuPanel::Resolve(const engine::UiLayoutTree& layout) {
    settingsButton = layout.Require<engine::Button>("MenuPanel.settingsButton");
}

void MenuPanel::Awake() {
    if (settingsButton) settingsButton->onClick.Add(this, &MenuPanel::ToggleSettings);
}

void MenuPanel::ToggleSettings() {
    if (!settingsPanel) return;
    // The panel's own state decides, so the toggle stays right when something else closed it.
    if (settingsPanel->IsShown()) {
        settingsPanel->HidePanel(true);
    } else {
        settingsPanel->ShowPanel();
    }
}

} // namespace sk
