/*
 * Offers two ways out of a lost level. Retry goes straight to GameManager::ReturnMenu, while skip
 * goes through PassLevel, which skips the level first and schedules the same return. The _passing
 * flag links opening and skipping: PassLevel sets it and OnShowPanel clears it.
 */
#include "screens/FinishFailPanel.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "game_flow/GameManager.h"
#include "puzzle/GameplayController.h"
#include "screens/ExtensionMethod.h"
#include "screens/ScreenFeedback.h"

namespace sk {

void FinishFailPanel::Resolve(const engine::UiLayoutTree& layout) {
    retryButton = layout.Require<engine::Button>("FinishFailPanel.retryButton");
    passButton = layout.Require<engine::Button>("FinishFailPanel.passButton");
}

void FinishFailPanel::Awake() {
    if (retryButton) {
        retryButton->onClick.Add([this] {
            // Looked up at the click, so Awake does not need the manager to exist yet.
            if (GameManager* game = Manager<GameManager>()) game->ReturnMenu();
        });
    }
    if (passButton) passButton->onClick.Add(this, &FinishFailPanel::PassLevel);
    if (passButton) ExtensionMethod::PlayButtonClickSound(*passButton);
    if (retryButton) ExtensionMethod::PlayButtonClickSound(*retryButton);
    if (passButton) passButton->gameObject().SetActive(skipButtonActive);
}

void FinishFailPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    _passing = false;
    ScreenFeedback::RequestAudio(*this, ScreenSound::Fail);
}

void FinishFailPanel::PassLevel() {
    // One skip per opening: further clicks wait for the return to the menu.
    if (_passing) return;
    GameManager* manager = Manager<GameManager>();
    if (!manager || !manager->gameplayController) return;
    // Set after the checks, so a click that finds no manager or controller does not use up the
    // skip.
    _passing = true;
    manager->gameplayController->SkipLevel();
    // Two frames' worth of real time, so the return also comes at time scale 0.
    const float delay = time().unscaledDeltaTime * 2.0f;
    tweens()
        .DelayedCall(delay, [this] {
            if (GameManager* game = Manager<GameManager>()) game->ReturnMenu();
        }, true)
        .SetLink(&gameObject());
}

} // namespace sk
