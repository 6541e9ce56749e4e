#include "screens/StatusBarGroupController.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "screens/UIPanel.h"

namespace sk {

void StatusBarGroupController::Awake() {
    if (parentPanel) _shownListener = parentPanel->OnPanelShown.Add(this, &StatusBarGroupController::OnPanelShown);
}

void StatusBarGroupController::OnDestroy() {
    if (parentPanel) parentPanel->OnPanelShown.Remove(_shownListener);
}

void StatusBarGroupController::OnPanelShown() {
    // One layout pass first, so the frozen row is the laid-out one even when no frame has
    // drawn it yet.
    if (auto* canvas = GetComponentInParent<engine::Canvas>(true)) canvas->UpdateLayout();
    SwitchOff();
    tweens().DelayedCall(time().deltaTime, [this] { SwitchOff(); }, true).SetLink(&gameObject());
}

void StatusBarGroupController::SwitchOff() {
    if (horizontalLayoutGroup) horizontalLayoutGroup->SetEnabled(false);
    if (contentSizeFitter) contentSizeFitter->SetEnabled(false);
}

} // namespace sk
