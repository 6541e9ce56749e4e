#pragma once

#include "screens/UIPanel.h"

namespace sk::engine {
class GameObject;
}

namespace sk {

// The menu state's screen, holding the main menu, the top bar and the start area.
class CasualMenuPanel : public UIPanel {
public:
    // The object holding the menu's buttons.
    engine::GameObject* menuButtonLayout = nullptr;
};

} // namespace sk
