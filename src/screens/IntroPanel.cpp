/*
 * Each showing starts a delay of loadingDelay, after which GameManager, if found, is told to show
 * Loading.
 */
#include "screens/IntroPanel.h"

#include "game_flow/DelayedCall.h"
#include "game_flow/GameManager.h"

namespace sk {

void IntroPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    StartDelayedCall(*this, loadingDelay, [this] {
        if (GameManager* game = Manager<GameManager>()) game->ShowLoading();
    });
}

} // namespace sk
