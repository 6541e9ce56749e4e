/*
 * Opens the won-level screen and sends both of its buttons through LeaveToMenu. The
 * rewardPanelActive flag picks the branch in OnShowPanel, and Awake also uses it to choose the
 * last animated element, so it must be set before Awake. Without a returnDetour, leaving goes
 * directly to the menu.
 */
#include "screens/FinishSuccessPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "game_flow/GameManager.h"
#include "screens/ExtensionMethod.h"
#include "screens/IRewardMultiplier.h"
#include "screens/PanelAnimator.h"
#include "screens/ScreenFeedback.h"
#include "screens/UiConfetti.h"

namespace sk {

void FinishSuccessPanel::Resolve(const engine::UiLayoutTree& layout) {
    confettiLeft = layout.Require<UiConfetti>("FinishSuccessPanel.confettiLeft");
    confettiRight = layout.Require<UiConfetti>("FinishSuccessPanel.confettiRight");
    passButton = layout.Get<engine::Button>("FinishSuccessPanel.passButton");  // optional
    rewardMultiplierObject = layout.RequireObject("FinishSuccessPanel.rewardMultiplier");
    continueButton = layout.Require<engine::Button>("FinishSuccessPanel.continueButton");
}

void FinishSuccessPanel::ReturnMenu() {
    if (GameManager* game = Manager<GameManager>()) game->ReturnMenu();
}

void FinishSuccessPanel::LeaveToMenu() {
    if (!returnDetour) {
        ReturnMenu();
        return;
    }
    // A second click while the detour runs must not start it again. The flag stays set until the
    // panel is next shown.
    if (_leaving) return;
    _leaving = true;
    returnDetour([this] { ReturnMenu(); });
}

void FinishSuccessPanel::Awake() {
    if (passButton) passButton->onClick.Add(this, &FinishSuccessPanel::LeaveToMenu);
    if (continueButton) continueButton->onClick.Add(this, &FinishSuccessPanel::LeaveToMenu);
    if (passButton) ExtensionMethod::PlayButtonClickSound(*passButton);
    if (continueButton) ExtensionMethod::PlayButtonClickSound(*continueButton);
    // The emptiness test guards back(), which is undefined on an empty vector. The last entry is
    // replaced, not added to, so the number of animated elements stays the same.
    if (!rewardPanelActive && panelAnimator && continueButton && !panelAnimator->animatedTransforms.empty())
        panelAnimator->animatedTransforms.back() = &continueButton->transform();
}

void FinishSuccessPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    _leaving = false;
    if (confettiLeft) confettiLeft->Play();
    if (confettiRight) confettiRight->Play();
    if (continueButton) continueButton->gameObject().SetActive(!rewardPanelActive);
    if (rewardPanelActive) {
        // The base reward is filled in before the pop-in starts, so it is ready when the
        // animator's callback opens the multiplier.
        if (rewardMultiplier) rewardMultiplier->FillData();
        if (panelAnimator) {
            panelAnimator->AnimatePanelOpen([this] {
                if (rewardMultiplier) rewardMultiplier->AnimateOpen();
            });
        }
    } else {
        if (rewardMultiplierObject) rewardMultiplierObject->SetActive(false);
        if (panelAnimator) panelAnimator->AnimatePanelOpen({});
    }
    ScreenFeedback::RequestAudio(*this, ScreenSound::Success);
}

} // namespace sk
