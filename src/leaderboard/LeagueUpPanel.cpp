/*
 * Fills the promotion screen and holds back its continue button. UpgradeLeague shows the panel,
 * writes both leagues into whichever widgets are set, hides the button, schedules its return and
 * starts the animation. Awake has to run first, since it connects the button to hiding the panel.
 */
#include "leaderboard/LeagueUpPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ExtensionMethod.h"

namespace sk {

void LeagueUpPanel::Awake() {
    HidePanel(false);
    if (continueButton) {
        continueButton->onClick.Add([this] { HidePanel(false); });
        ExtensionMethod::PlayButtonClickSound(*continueButton);
    }
}

void LeagueUpPanel::UpgradeLeague(const LeagueData& oldLeague, const LeagueData& newLeague) {
    ShowPanel();
    if (oldLeagueIcon) oldLeagueIcon->sprite = oldLeague.leagueIcon;
    if (oldLeagueName) oldLeagueName->SetText(TranslatedName(translate, oldLeague.leagueName));
    if (newLeagueIcon) newLeagueIcon->sprite = newLeague.leagueIcon;
    if (newLeagueName) newLeagueName->SetText(TranslatedName(translate, newLeague.leagueName));
    if (continueButton) {
        engine::GameObject* button = &continueButton->gameObject();
        button->SetActive(false);
        // Linked to the panel's object, not to the button, which is inactive while the delay runs.
        tweens().DelayedCall(continueDelay, [button] { button->SetActive(true); }, true).SetLink(&gameObject());
    }
    if (animator) animator->Play(LeagueUpState);
}

} // namespace sk
