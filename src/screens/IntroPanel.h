#pragma once

#include "screens/UIPanel.h"

namespace sk {

// The intro screen: once shown, moves the game to Loading a moment later (game time).
class IntroPanel : public UIPanel {
public:
    // Game seconds from showing to Loading (config/screens.json "intro").
    float loadingDelay = 1.0f;

protected:
    void OnShowPanel() override;
};

} // namespace sk
