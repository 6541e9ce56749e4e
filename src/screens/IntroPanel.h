#pragma once

#include "screens/UIPanel.h"

namespace sk {

// The intro screen: once shown, moves the game to Loading a second later (game time).
class IntroPanel : public UIPanel {
public:
    static constexpr float LoadingDelay = 1.0f;

protected:
    void OnShowPanel() override;
};

} // namespace sk
