#pragma once

#include "engine/core/Component.h"

namespace sk::engine {
class Button;
}

namespace sk {

class CustomizationPanelSubBase;
class NameSelectionPanel;

// The profile screen: three tabs (name, avatar, flag) and an apply button that closes it.
// Ranked after the tabs, so they have filled the player's rows before it hides the screen.
class CustomizationPanelController : public engine::Component {
public:
    int Rank() const override { return 50; }

    engine::Button* nameButton = nullptr;
    engine::Button* iconButton = nullptr;
    engine::Button* flagButton = nullptr;
    NameSelectionPanel* nameSelectionPanel = nullptr;
    CustomizationPanelSubBase* iconSelectionPanel = nullptr;
    CustomizationPanelSubBase* flagSelectionPanel = nullptr;
    engine::Button* applyButton = nullptr;
    // The open tab; authored as the tab open at first.
    CustomizationPanelSubBase* selectedPanel = nullptr;

    // Opens a tab: the old one's content hides, the name tab opens the keyboard, the tab is
    // drawn on top and its content shows.
    void SelectPanel(CustomizationPanelSubBase& panel);

    // Wires the buttons and their click sound, then hides the screen.
    void Awake() override;
};

} // namespace sk
