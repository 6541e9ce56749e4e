/*
 * Wires the profile screen's buttons and switches between its tabs. Awake connects each button
 * that is set and then hides the screen; later clicks go through SelectPanel, which keeps
 * selectedPanel as the open tab.
 */
#include "leaderboard/CustomizationPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "leaderboard/NameSelectionPanel.h"
#include "screens/ExtensionMethod.h"

namespace sk {

void CustomizationPanelController::Awake() {
    if (applyButton) applyButton->onClick.Add([this] { gameObject().SetActive(false); });
    for (engine::Button* button : {applyButton, nameButton, iconButton, flagButton}) {
        if (button) ExtensionMethod::PlayButtonClickSound(*button);
    }
    const std::pair<engine::Button*, CustomizationPanelSubBase*> tabs[] = {
        {nameButton, nameSelectionPanel}, {iconButton, iconSelectionPanel}, {flagButton, flagSelectionPanel}};
    for (const auto& [button, panel] : tabs) {
        // target copies the pointer, so the handler does not depend on the local tabs array.
        if (button && panel) button->onClick.Add([this, target = panel] { SelectPanel(*target); });
    }
    gameObject().SetActive(false);
}

void CustomizationPanelController::SelectPanel(CustomizationPanelSubBase& panel) {
    // The old tab hides before the new one shows, so selecting the open tab again leaves it
    // visible.
    if (selectedPanel) selectedPanel->DeActivate();
    selectedPanel = &panel;
    if (&panel == nameSelectionPanel) nameSelectionPanel->OpenNameSelection();
    panel.transform().SetAsLastSibling();
    panel.Activate();
}

} // namespace sk
