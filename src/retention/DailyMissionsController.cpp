/*
 * Runs the daily mission list: progress reports, the timed reset and the main reward. Awake copies
 * the authored missions, binds them to the store and hands each row a pointer into the copy. From
 * then on the main menu's tick drives UpdateMissions, while OnMissionCompleted leads back to
 * SetMainReward for a recount. Claims and the last reset date live in the preferences, not in this
 * object.
 */
#include "retention/DailyMissionsController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/IClock.h"
#include "retention/DailyMissionItem.h"
#include "retention/DailyMissionsData.h"
#include "retention/RetentionEvents.h"
#include "util/CountdownText.h"
#include "screens/MainMenu.h"

namespace sk {

DailyMissionsController::DailyMissionsController(PlayerPrefKeys& prefs, const platform::IClock& clock)
    : _prefs(prefs), _clock(clock) {}

template <class Step>
void DailyMissionsController::Progress(DailyMission::MissionType type, Step&& update) {
    bool any = false;
    for (DailyMission& mission : _missions) {
        if (mission.missionType != type) continue;
        update(mission);
        any = true;
    }
    // Raised once after the loop, so listeners see every mission of the type already updated.
    if (any) events().Raise(events::OnMissionProgress{type});
}

void DailyMissionsController::ProgressOnMission(DailyMission::MissionType type, int amount) {
    Progress(type, [amount](DailyMission& mission) { mission.UpdateProgressionAmount(amount); });
}

// The argument's type picks the overload: 1 adds one unit, while 1.0f sets the mission to fully
// complete.
void DailyMissionsController::ProgressOnMission(DailyMission::MissionType type, float percent) {
    Progress(type, [percent](DailyMission& mission) { mission.UpdateProgressionPercent(percent); });
}

bool DailyMissionsController::MainRewardClaimed() const { return _prefs.GetMainMissionRewardClaimed(); }

void DailyMissionsController::UpdateMissions() {
    if (!missionsData) return;
    const platform::LocalDateTime now = _clock.Now();
    double elapsed = static_cast<double>(
        platform::LocalDateTime::SecondsBetween(_prefs.GetLastDailyMissionsResetDate(), now));
    const float interval = missionsData->hoursBetweenDailyMissionsResets * 3600.0f;
    // At 20 hours the interval is 72000 seconds: an elapsed 72000 still shows a countdown of zero,
    // and 72001 resets.
    if (elapsed > interval) {
        // The new period starts now rather than when the old one ran out, so time spent away is
        // not carried over.
        _prefs.SetLastDailyMissionsResetDate(now);
        for (DailyMission& mission : _missions) mission.ResetProgression();
        _prefs.SetMainMissionRewardClaimed(false);
        // Has to follow the clearing of the missions and the main claim, as it reads both from the
        // store.
        SetMainReward();
        events().Raise(events::OnDailyMissionsReset{});
        elapsed = 0.0;
    }
    const std::string text = CountdownText(static_cast<std::int64_t>(static_cast<double>(interval) - elapsed));
    if (timeRemainingText) timeRemainingText->SetText(text);
    if (dailyMissionsButtonText) dailyMissionsButtonText->SetText(text);
}

void DailyMissionsController::SetMainReward() {
    if (!missionsData) return;
    int claimed = 0;
    for (const DailyMission& mission : _missions)
        if (mission.missionCompleted()) ++claimed;
    // An empty list counts as 0, which avoids dividing by zero and keeps the main reward from
    // being offered. Three claims out of four give 0.75; only all four reach 1.
    const float fraction = _missions.empty() ? 0.0f : static_cast<float>(claimed) / static_cast<float>(_missions.size());
    const bool rewardClaimed = MainRewardClaimed();
    const DailyMission::MissionReward& reward = missionsData->mainReward;
    if (mainRewardSlider) mainRewardSlider->SetValueWithoutNotify(fraction);
    if (mainRewardAmountText) mainRewardAmountText->SetText(std::to_string(reward.amount));
    if (mainRewardImage && spriteLookup) mainRewardImage->sprite = spriteLookup(reward.sprite);
    if (mainRewardClaimedImage) mainRewardClaimedImage->gameObject().SetActive(rewardClaimed);
    if (mainRewardClaimButton) mainRewardClaimButton->gameObject().SetActive(fraction >= 1.0f && !rewardClaimed);
    if (mainRewardBG) mainRewardBG->color = rewardClaimed ? mainRewardDeactiveColor : mainRewardActiveColor;
}

void DailyMissionsController::ClaimMainReward() {
    if (!missionsData) return;
    missionsData->mainReward.Give(events());
    _prefs.SetMainMissionRewardClaimed(true);
    SetMainReward();
}

void DailyMissionsController::Awake() {
    // Switched off for this build: nothing runs.
    if (!gameObject().ActiveSelf()) return;
    if (missionsData) _missions = missionsData->missions;
    // Binding comes before SetItem, whose refresh reads progress from the store.
    for (DailyMission& mission : _missions) mission.Bind(_prefs, events());
    // Rows keep pointers into _missions, so the vector must not be resized or reassigned after
    // this. Rows beyond the last mission get null.
    for (std::size_t i = 0; i < missionItems.size(); ++i)
        if (missionItems[i]) missionItems[i]->SetItem(i < _missions.size() ? &_missions[i] : nullptr);
    SetMainReward();
    if (dailyMissionsButton) dailyMissionsButton->onClick.Add([this] { gameObject().SetActive(true); });
    if (closeButton) closeButton->onClick.Add([this] { gameObject().SetActive(false); });
    if (mainRewardClaimButton) mainRewardClaimButton->onClick.Add([this] { ClaimMainReward(); });
    gameObject().SetActive(false);
    // The tick comes from the menu, so the countdown on the opening button is also written while
    // the panel is hidden.
    if (mainMenu) _tick = mainMenu->onMainMenuUpdatePerSecond.Add([this] { UpdateMissions(); });
    Connect<events::OnMissionCompleted>([this](const events::OnMissionCompleted&) { SetMainReward(); });
}

void DailyMissionsController::OnDestroy() {
    // An id of 0 means the tick was never joined, as when Awake returned early, and there is
    // nothing to remove.
    if (mainMenu && _tick) mainMenu->onMainMenuUpdatePerSecond.Remove(_tick);
    _tick = 0;
}

} // namespace sk
