/*
 * Drives a five-tab bar. A click or an outside call enters Select, which restyles the tabs through
 * SelectButton, slides the highlight through MovePivot and then raises OnPanelActivated with the
 * tab's type. Awake must run first, because it fills the lists that the other methods loop over.
 * The main menu is the one panel held here, so selecting another tab moves no panel and just
 * announces the type to listeners.
 */
#include "screens/BottomMenuController.h"

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/BottomMenuButton.h"
#include "screens/ExtensionMethod.h"
#include "screens/MainMenu.h"

namespace sk {

void BottomMenuController::Awake() {
    // Slot order must match types below, since the click wiring pairs the two by index: slot 1 is
    // inventoryButton and gets PanelType::Inventory.
    _buttons = {shopButton, inventoryButton, menuButton, upgradeButton, eventButton};
    _panels = {mainMenu};
    const PanelType types[] = {PanelType::Shop, PanelType::Inventory, PanelType::MainMenu, PanelType::Upgrade,
                               PanelType::Event};
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        BottomMenuButton* tab = _buttons[i];
        // A missing tab keeps its slot, so the tabs after it still get the right type.
        if (!tab || !tab->button) continue;
        const PanelType type = types[i];
        tab->button->onClick.Add([this, type] { Select(type); });
    }
    for (BottomMenuButton* tab : _buttons) {
        if (tab && tab->button) ExtensionMethod::PlayButtonClickSound(*tab->button);
    }
}

void BottomMenuController::OnEnable() {
    // Without the flag, switching the bar off and on again would jump back to the menu tab.
    if (_laidOut) return;
    _laidOut = true;
    SelectButton(menuButton, false);
}

void BottomMenuController::Start() {
    for (UIPanel* panel : _panels) {
        if (panel) panel->HidePanel(true);
    }
    SelectButton(menuButton, false);
    if (mainMenu) mainMenu->ShowPanel();
    // Both fields are set before the raise, so a listener that asks for SelectedTab or ActivePanel
    // already gets the new state.
    _activePanel = mainMenu;
    _selected = PanelType::MainMenu;
    OnPanelActivated.Raise(PanelType::MainMenu);
}

BottomMenuButton* BottomMenuController::ButtonOf(PanelType panelType) const {
    switch (panelType) {
    case PanelType::Shop: return shopButton;
    case PanelType::Inventory: return inventoryButton;
    case PanelType::MainMenu: return menuButton;
    case PanelType::Upgrade: return upgradeButton;
    case PanelType::Event: return eventButton;
    }
    return nullptr;
}

void BottomMenuController::Select(PanelType panelType) {
    SelectButton(ButtonOf(panelType), true);
    _selected = panelType;
    if (panelType == PanelType::MainMenu) {
        if (mainMenu) mainMenu->ShowPanel();
        ChangePanel(_activePanel, mainMenu);
        _activePanel = mainMenu;
    }
    OnPanelActivated.Raise(panelType);
}

// Exactly one tab is shown and the others hidden. A null show matches no tab, so all are hidden
// and the highlight stays put. The animated flag affects the tabs alone: the highlight slides over
// transitionDuration either way.
void BottomMenuController::SelectButton(BottomMenuButton* show, bool animated) {
    for (BottomMenuButton* tab : _buttons) {
        if (!tab) continue;
        if (tab == show) {
            if (animated) tab->Show();
            else tab->ShowStatic();
            MovePivot(*tab, tab->transitionDuration);
        } else if (animated) {
            tab->Hide();
        } else {
            tab->HideStatic();
        }
    }
}

void BottomMenuController::MovePivot(BottomMenuButton& button, float duration) {
    if (!pivot) return;
    engine::Transform& t = pivot->transform();
    // A quick second selection would otherwise leave two slides writing the same position.
    tweens().Kill(&t);
    // Re-parented keeping its place on screen, it fills the tab and slides in under it.
    t.SetParent(&button.transform(), true);
    t.SetAsFirstSibling();
    // Read after the re-parenting, so it is the old place measured from the new tab. Coming from a
    // tab 200 units to the left it is -200: the zero offsets make the highlight fill the new tab,
    // x is put back to -200, and the tween runs it to 0.
    const float startX = t.LocalPosition().x;
    pivot->SetOffsetMin({0.0f, 0.0f});
    pivot->SetOffsetMax({0.0f, 0.0f});
    pivot->Resolve();
    glm::vec3 p = t.LocalPosition();
    p.x = startX;
    t.SetLocalPosition(p);
    engine::LocalMoveX(tweens(), t, 0.0f, duration);
}

void BottomMenuController::ChangePanel(UIPanel* oldPanel, UIPanel* newPanel) {
    // Panels of equal order do not move, which also covers a panel changing to itself. From order
    // 1 to order 2 the old one leaves by RightOut and the new one enters by LeftIn.
    if (!oldPanel || !newPanel || oldPanel->order == newPanel->order) return;
    if (newPanel->order > oldPanel->order) {
        oldPanel->MovePanel(UIPanel::UIMoveDirection::RightOut);
        newPanel->MovePanel(UIPanel::UIMoveDirection::LeftIn);
    } else {
        oldPanel->MovePanel(UIPanel::UIMoveDirection::LeftOut);
        newPanel->MovePanel(UIPanel::UIMoveDirection::RightIn);
    }
}

void BottomMenuController::DisablePanel() {
    for (UIPanel* panel : _panels) {
        if (panel) panel->HidePanel(true);
    }
    // Must follow the loop, which has just hidden the main menu along with the rest of _panels.
    if (mainMenu) mainMenu->ShowPanel();
    if (pivot) pivot->gameObject().SetActive(false);
}

const char* ToString(BottomMenuController::PanelType panelType) {
    switch (panelType) {
    case BottomMenuController::PanelType::Shop: return "Shop";
    case BottomMenuController::PanelType::Inventory: return "Inventory";
    case BottomMenuController::PanelType::MainMenu: return "MainMenu";
    case BottomMenuController::PanelType::Upgrade: return "Upgrade";
    case BottomMenuController::PanelType::Event: return "Event";
    }
    return "";
}

} // namespace sk
