#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

#include <cstdint>
#include <vector>

namespace sk::engine {
class RectTransform;
}

namespace sk {

class BottomMenuButton;
class InventoryPanel;
class MainMenu;
class UIPanel;
class UpgradePanel;

// The menu's bottom bar of five tabs. Selecting a tab animates the bar, moves the
// highlight under it and announces the tab; the main-menu tab also shows the main menu.
class BottomMenuController : public engine::Component {
public:
    enum class PanelType : std::int32_t { Shop = 0, Inventory = 1, MainMenu = 2, Upgrade = 3, Event = 4 };

    // Raised after each tab selection (and once before the first frame, for the menu tab).
    engine::CallbackList<PanelType> OnPanelActivated;

    // Authored references; set before Awake.
    MainMenu* mainMenu = nullptr;
    InventoryPanel* inventoryPanel = nullptr;
    UpgradePanel* upgradePanel = nullptr;
    BottomMenuButton* shopButton = nullptr;
    BottomMenuButton* inventoryButton = nullptr;
    BottomMenuButton* menuButton = nullptr;
    BottomMenuButton* upgradeButton = nullptr;
    BottomMenuButton* eventButton = nullptr;
    engine::RectTransform* pivot = nullptr;

    // Selects a tab as its click does.
    void Select(PanelType panelType);
    // Turns the bar off: every panel hidden, the main menu shown, the highlight deactivated.
    void DisablePanel();

    // The tab clicked last (the menu tab at start).
    PanelType SelectedTab() const { return _selected; }
    // The panel of the selected tab (always the main menu).
    UIPanel* ActivePanel() const { return _activePanel; }

    // Lifecycle: Awake lists the buttons and wires their clicks; the first OnEnable lays the
    // tabs out with the menu tab selected (a bar switched on late in a frame is drawn before
    // its Start); Start hides the panels, selects the menu tab at once and shows the main menu.
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    BottomMenuButton* ButtonOf(PanelType panelType) const;
    void SelectButton(BottomMenuButton* show, bool animated);
    void MovePivot(BottomMenuButton& button, float duration);
    void ChangePanel(UIPanel* oldPanel, UIPanel* newPanel);

    std::vector<BottomMenuButton*> _buttons;
    std::vector<UIPanel*> _panels;
    UIPanel* _activePanel = nullptr;
    PanelType _selected = PanelType::MainMenu;
    bool _laidOut = false;
};

// "Shop", "Inventory", "MainMenu", "Upgrade", "Event"; "" for other values.
const char* ToString(BottomMenuController::PanelType panelType);

} // namespace sk
