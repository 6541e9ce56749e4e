#pragma once

#include "screens/UIPanel.h"

namespace sk::engine {
class Button;
class UiLayoutTree;
}

namespace sk {

// The lost-level screen: retry returns to the menu with the same level rebuilt; skip
// passes the level over and returns a moment later with the next one.
class FinishFailPanel : public UIPanel {
public:
    // Whether the skip button (passButton) is shown.
    bool skipButtonActive = true;
    engine::Button* retryButton = nullptr;
    engine::Button* passButton = nullptr;

    // Takes the buttons from the layout ("FinishFailPanel.retryButton", ".passButton").
    void Resolve(const engine::UiLayoutTree& layout);

    // Whether a skip is waiting for its return to the menu.
    bool IsPassing() const { return _passing; }

    // Wires retry and skip with the click sound and shows or hides the skip button.
    void Awake() override;

protected:
    // Base show, then the fail sound; a new opening accepts a skip again.
    void OnShowPanel() override;

private:
    void PassLevel();

    bool _passing = false;
};

} // namespace sk
