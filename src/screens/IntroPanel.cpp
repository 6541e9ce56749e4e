#include "screens/IntroPanel.h"

#include "game_flow/DelayedCall.h"
#include "game_flow/GameManager.h"

namespace sk {

void IntroPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    StartDelayedCall(*this, LoadingDelay, [] {
        if (GameManager::Instance) GameManager::Instance->ShowLoading();
    });
}

} // namespace sk
