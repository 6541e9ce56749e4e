#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

namespace sk::engine {
class ContentSizeFitter;
class HorizontalLayoutGroup;
}

namespace sk {

class UIPanel;

// Freezes the status bar's layout when its panel is shown: the row's layout group and
// size fitter are switched off at once and once more a frame later.
class StatusBarGroupController : public engine::Component {
public:
    // Authored references; set before Awake.
    UIPanel* parentPanel = nullptr;
    engine::HorizontalLayoutGroup* horizontalLayoutGroup = nullptr;
    engine::ContentSizeFitter* contentSizeFitter = nullptr;

    // Lifecycle: Awake listens to the panel's OnPanelShown (the bar may sit inactive inside
    // it until its first show); OnDestroy stops listening.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPanelShown();
    void SwitchOff();

    engine::ListenerId _shownListener = 0;
};

} // namespace sk
