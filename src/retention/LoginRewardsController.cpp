/*
 * Drives the login calendar from two stored values: the index of the next reward to claim and the
 * date of the last claim. CheckRewardsStatus turns them into one of three states (all claimed,
 * ready, waiting) and runs at Awake, after a claim and on the main menu's per-second tick.
 * CreateRewards rebuilds the cells from the same index. ClaimReward credits a reward, stores both
 * values and then lets the check work out the new state.
 */
#include "retention/LoginRewardsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_flow/GameEvents.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/IClock.h"
#include "platform/ILocalization.h"
#include "retention/LoginReward.h"
#include "retention/LoginRewardItem.h"
#include "screens/MainMenu.h"
#include "util/CountdownText.h"

#include <cmath>

namespace sk {

namespace {

// Used only for the time announced by SetRewardEvent; readiness is decided by
// hoursBetweenLoginRewards from the data.
constexpr double AnnouncedWaitSeconds = 24.0 * 3600.0;

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

LoginRewardsController::LoginRewardsController(PlayerPrefKeys& prefs, const platform::IClock& clock,
                                               const platform::ILocalization* localization)
    : _prefs(prefs), _clock(clock), _localization(localization) {}

// Grows as the clock moves past the stored claim date, so a larger value means a longer wait
// already served.
double LoginRewardsController::SecondsSinceClaim() {
    return static_cast<double>(platform::LocalDateTime::SecondsBetween(_prefs.GetLastLoginRewardClaimDate(), _clock.Now()));
}

void LoginRewardsController::CreateRewards() {
    if (contentParent) {
        // The children are gathered first, so the loop that hides and destroys them does not walk
        // the parent's list while it may change.
        std::vector<engine::Transform*> children;
        engine::Transform& parent = contentParent->transform();
        for (int i = 0; i < parent.childCount(); ++i) children.push_back(parent.GetChild(i));
        // Hidden at once: destruction waits for the end of the frame.
        for (engine::Transform* child : children) {
            child->gameObject().SetActive(false);
            scene().Destroy(child->gameObject());
        }
    }
    // The old pointers refer to cells now due for destruction, so they are dropped even when the
    // return below leaves the calendar empty.
    _rewardItems.clear();
    if (!loginRewardsData || !contentParent || !loginRewardItem) return;
    const int day = _prefs.GetLoginRewardsDay();
    const auto& rewards = loginRewardsData->loginRewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        LoginRewardItem* item = loginRewardItem(*contentParent);
        // A factory that yields no cell skips that day, so positions in _rewardItems match day
        // indexes only when no cell was skipped.
        if (!item) continue;
        _rewardItems.push_back(item);
        const int index = static_cast<int>(i);
        // With a stored day of 2, indexes 0 and 1 are claimed, index 2 is the next reward and
        // shows as day 3, and later ones are plain.
        item->SetContent(rewards[i], index + 1, index == day, false, index < day);
    }
}

void LoginRewardsController::CheckRewardsStatus() {
    if (!loginRewardsData) return;
    const double elapsed = SecondsSinceClaim();
    const int day = _prefs.GetLoginRewardsDay();
    const float interval = loginRewardsData->hoursBetweenLoginRewards * 3600.0f;
    // Remembered before the branches overwrite the flag, so that they can tell a change of state
    // from a repeated tick.
    const bool wasReady = _isRewardReady;
    // Tested first: past the last index there is no reward left to become ready, however much time
    // has gone by.
    if (day >= static_cast<int>(loginRewardsData->loginRewards.size())) {
        _isRewardReady = false;
        _claimedAllRewards = true;
        if (loginRewardsButtonText) loginRewardsButtonText->SetText("");
        Show(loginRewardsButtonLabel, false);
        Show(timeRemainingRect, false);
        if (claimButton) claimButton->gameObject().SetActive(false);
        Show(allRewardsClaimedText, true);
        return;
    }
    _claimedAllRewards = false;
    Show(loginRewardsButtonLabel, true);
    // Day 0 is ready at once because no earlier claim exists to wait for.
    if (elapsed > interval || day == 0) {
        // Rebuilds on the change only; otherwise each tick would destroy and remake the whole
        // calendar.
        if (!wasReady) CreateRewards();
        _isRewardReady = true;
        if (loginRewardsButtonText) loginRewardsButtonText->SetText(_localization ? _localization->GetText("Ready") : "Ready");
        Show(timeRemainingRect, false);
        if (claimButton) claimButton->gameObject().SetActive(true);
        Show(allRewardsClaimedText, false);
        return;
    }
    // An interval of 86400 s with 86000 s elapsed leaves 400 s; fractions of a second are cut off.
    const std::string text = CountdownText(static_cast<std::int64_t>(static_cast<double>(interval) - elapsed));
    if (timeRemainingText) timeRemainingText->SetText(text);
    if (loginRewardsButtonText) loginRewardsButtonText->SetText(text);
    if (wasReady) CreateRewards();
    _isRewardReady = false;
    Show(timeRemainingRect, true);
    if (claimButton) claimButton->gameObject().SetActive(false);
    Show(allRewardsClaimedText, false);
}

void LoginRewardsController::ClaimReward() {
    if (!loginRewardsData) return;
    const int day = _prefs.GetLoginRewardsDay();
    const auto& rewards = loginRewardsData->loginRewards;
    // Only reachable through the visible claim button; the guard keeps a stray call harmless.
    if (day < 0 || day >= static_cast<int>(rewards.size())) return;
    // The day is read once above and the reward credited from it; date and day are stored before
    // the check, which reads both back and so sees a fresh wait.
    rewards[static_cast<std::size_t>(day)].GiveRewards(events());
    _prefs.SetLastLoginRewardClaimDate(_clock.Now());
    _prefs.SetLoginRewardsDay(day + 1);
    CheckRewardsStatus();
    events().Raise(events::LoginRewardWhen{TimeUntilReady{24.0f, 0.0f, 0.0f}});
}

// Splits the remaining seconds into parts: 5000 s after a claim, 81400 s remain, giving 22 hours,
// 36 minutes and 40 seconds.
void LoginRewardsController::SetRewardEvent() {
    const double r = AnnouncedWaitSeconds - SecondsSinceClaim();
    const double hours = std::trunc(r / 3600.0);
    const double minutes = std::trunc(std::fmod(r, 3600.0) / 60.0);
    const double seconds = std::trunc(std::fmod(std::fmod(r, 3600.0), 60.0));
    events().Raise(events::LoginRewardWhen{
        TimeUntilReady{static_cast<float>(hours), static_cast<float>(minutes), static_cast<float>(seconds)}});
}

void LoginRewardsController::Awake() {
    // Switched off for this build: nothing runs.
    if (!gameObject().ActiveSelf()) return;
    CheckRewardsStatus();
    // The check above builds cells only when a reward is ready, so this call covers the waiting
    // and all-claimed states.
    CreateRewards();
    if (loginRewardsButton) loginRewardsButton->onClick.Add([this] { gameObject().SetActive(true); });
    if (closeButton) closeButton->onClick.Add([this] { gameObject().SetActive(false); });
    if (claimButton) claimButton->onClick.Add([this] {
        // ClaimReward checks the day's range but not the elapsed time, so the wait is enforced
        // here.
        if (_isRewardReady) ClaimReward();
    });
    SetRewardEvent();
    gameObject().SetActive(false);
    if (mainMenu) _tick = mainMenu->onMainMenuUpdatePerSecond.Add([this] { CheckRewardsStatus(); });
}

// The tick callback captures this, so it must leave the menu's list before the controller is gone.
void LoginRewardsController::OnDestroy() {
    if (mainMenu && _tick) mainMenu->onMainMenuUpdatePerSecond.Remove(_tick);
    _tick = 0;
}

} // namespace sk
