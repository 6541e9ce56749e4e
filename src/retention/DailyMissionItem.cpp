/*
 * Draws one mission as a panel row and passes the claim press on to it. Refresh reads everything
 * from the mission, so the row holds no progress of its own. Mission events trigger the redraw,
 * and so does a claim, through the event that CompleteMission raises.
 */
#include "retention/DailyMissionItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/ILocalization.h"
#include "retention/DailyMission.h"
#include "retention/RetentionEvents.h"

namespace sk {

void DailyMissionItem::SetItem(DailyMission* mission) {
    _mission = mission;
    Refresh();
}

std::string DailyMissionItem::Translate(const std::string& phrase) const {
    return localization ? localization->GetText(phrase) : phrase;
}

void DailyMissionItem::Refresh() {
    // Without a mission the row keeps whatever it showed before.
    if (!_mission) return;
    const DailyMission& mission = *_mission;
    const float percent = mission.completionPercent();
    const bool complete = percent >= 1.0f;
    const bool claimed = mission.missionCompleted();
    if (titleText) titleText->SetText(Translate(mission.title));
    if (descriptionText) {
        std::string text;
        if (complete) {
            text = Translate("Mission Completed");
        } else {
            text = Translate(mission.preDescription) + " ";
            // A target of 0 is left out along with its space, so the two halves stay one space
            // apart.
            if (mission.amount != 0) text += std::to_string(mission.amount) + " ";
            text += Translate(mission.postDescription);
        }
        descriptionText->SetText(text);
    }
    if (completionSlider) {
        completionSlider->gameObject().SetActive(percent < 1.0f);
        completionSlider->SetValueWithoutNotify(percent);
    }
    // The button shows only between completion and claim: at 0.5 the slider shows instead, and
    // once claimed both are hidden.
    if (claimButton) claimButton->gameObject().SetActive(complete && !claimed);
    if (rewardImage && spriteLookup) rewardImage->sprite = spriteLookup(mission.reward.sprite);
    if (rewardAmountText) rewardAmountText->SetText(std::to_string(mission.reward.amount));
    if (claimedImage) claimedImage->gameObject().SetActive(claimed);
    if (BGImage) BGImage->color = claimed ? deactiveColor : activeColor;
}

void DailyMissionItem::Awake() {
    // Progress events name only a type, so every row of that type redraws; data updates below
    // match a single id.
    Connect<events::OnMissionProgress>([this](const events::OnMissionProgress& e) {
        if (_mission && e.type == _mission->missionType) Refresh();
    });
    Connect<events::OnDailyMissionsReset>([this](const events::OnDailyMissionsReset&) { Refresh(); });
    Connect<events::OnMissionDataUpdated>([this](const events::OnMissionDataUpdated& e) {
        if (_mission && e.id == _mission->id()) Refresh();
    });
    if (claimButton) claimButton->onClick.Add([this] {
        if (_mission) _mission->CompleteMission();
    });
}

} // namespace sk
