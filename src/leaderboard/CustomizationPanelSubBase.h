#pragma once

#include "engine/core/Component.h"

namespace sk::engine {
class GameObject;
}

namespace sk {

// A tab of the customization screen: its content area is shown while the tab is open.
class CustomizationPanelSubBase : public engine::Component {
public:
    engine::GameObject* content = nullptr;

    // Shows / hides the content area.
    void Activate();
    void DeActivate();
};

} // namespace sk
