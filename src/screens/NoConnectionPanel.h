#pragma once

#include "screens/UIPanel.h"

namespace sk::engine {
class Button;
class UiLayoutTree;
}

namespace sk {

// Shown while a required connection is missing; its button runs the connection check again.
class NoConnectionPanel : public UIPanel {
public:
    engine::Button* retryConnectionButton = nullptr;

    // Takes the button from the layout ("NoConnectionPanel.retryConnectionButton").
    void Resolve(const engine::UiLayoutTree& layout);

    // Wires the button to CheckConnectionAndStartGameplay.
    void Awake() override;
};

} // namespace sk
