#pragma once

#include "screens/UIPanel.h"

namespace sk::engine {
class Button;
class UiLayoutTree;
}

namespace sk {

// The menu's top bar: its settings button opens and closes the settings screen.
class MenuPanel : public UIPanel {
public:
    engine::Button* settingsButton = nullptr;
    UIPanel* settingsPanel = nullptr;

    // Takes the button from the layout ("MenuPanel.settingsButton").
    void Resolve(const engine::UiLayoutTree& layout);

    // Wires the settings button to the toggle.
    void Awake() override;

private:
    void ToggleSettings();
};

} // namespace sk
