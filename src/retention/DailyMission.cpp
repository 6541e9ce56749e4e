/*
 * Keeps a mission's progress and claim in the preference store and announces changes on the event
 * hub. The object caches neither value: the getters read the store under the key built by id().
 * Amounts are turned into a fraction and passed to UpdateProgressionPercent, which writes and
 * raises the event. Bind has to come first; without a store the getters report zero or false and
 * the updates do nothing.
 */
#include "retention/DailyMission.h"

#include "engine/events/EventHub.h"
#include "game_flow/PlayerPrefKeys.h"
#include "retention/RetentionEvents.h"
#include "retention/RetentionReward.h"

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

constexpr float PercentEpsilon = 0.0001f;

} // namespace

void DailyMission::MissionReward::Give(engine::EventHub& hub) const {
    using CurrencyType = CurrencySaveController::CurrencyType;
    switch (type) {
    case RewardType::Gem: CreditReward(hub, CurrencyType::Gem, amount); break;
    case RewardType::Gold: CreditReward(hub, CurrencyType::Gold, amount); break;
    }
}

void DailyMission::Bind(PlayerPrefKeys& prefs, engine::EventHub& events) {
    _prefs = &prefs;
    _events = &events;
}

// Type and target together form the storage key, so a changed target reads a different record, and
// two missions alike in both share one.
std::string DailyMission::id() const { return std::string(ToString(missionType)) + std::to_string(amount); }

float DailyMission::completionPercent() const { return _prefs ? _prefs->GetMissionCompletionPercent(id()) : 0.0f; }

bool DailyMission::isComplete() const { return completionPercent() >= 1.0f; }

bool DailyMission::missionCompleted() const { return _prefs && _prefs->GetMissionCompleted(id()); }

void DailyMission::UpdateProgressionAmount(int progress) {
    // A target of 0 cannot be advanced by amounts (it would divide by zero).
    if (amount == 0) return;
    const float target = static_cast<float>(amount);
    // With a target of 4 and 0.25 stored, a progress of 2 gives (0.25 * 4 + 2) / 4 = 0.75.
    const float percent = (completionPercent() * target + static_cast<float>(progress)) / target;
    UpdateProgressionPercent(std::clamp(percent, 0.0f, 1.0f));
}

void DailyMission::UpdateProgressionPercent(float percent) {
    if (!_prefs) return;
    if (std::fabs(completionPercent() - percent) < PercentEpsilon) return;
    const std::string key = id();
    _prefs->SetMissionCompletionPercent(key, std::clamp(percent, 0.0f, 1.0f));
    if (_events) _events->Raise(events::OnMissionDataUpdated{key});
}

void DailyMission::ResetProgression() {
    if (!_prefs) return;
    const std::string key = id();
    _prefs->SetMissionCompletionPercent(key, 0.0f);
    _prefs->SetMissionCompleted(key, false);
    if (_events) _events->Raise(events::OnMissionDataUpdated{key});
}

// Callers must check that the mission is complete and unclaimed, since the reward is credited here
// unconditionally.
void DailyMission::CompleteMission() {
    if (!_prefs) return;
    if (_events) reward.Give(*_events);
    const std::string key = id();
    _prefs->SetMissionCompleted(key, true);
    if (_events) {
        // The claim is stored before either event, because listeners read it back: the first
        // carries the id for the mission's row, the second makes the controller recount claims.
        _events->Raise(events::OnMissionDataUpdated{key});
        _events->Raise(events::OnMissionCompleted{});
    }
}

const char* ToString(DailyMission::MissionType type) {
    switch (type) {
    case DailyMission::MissionType::CompleteLevels: return "CompleteLevels";
    case DailyMission::MissionType::EarnGold: return "EarnGold";
    }
    return "";
}

std::optional<DailyMission::MissionType> MissionTypeFromName(std::string_view name) {
    // A new enumerator has to be added to this list as well as to ToString, or its name is not
    // recognised.
    for (auto type : {DailyMission::MissionType::CompleteLevels, DailyMission::MissionType::EarnGold})
        if (name == ToString(type)) return type;
    return std::nullopt;
}

const char* ToString(DailyMission::MissionReward::RewardType type) {
    switch (type) {
    case DailyMission::MissionReward::RewardType::Gem: return "Gem";
    case DailyMission::MissionReward::RewardType::Gold: return "Gold";
    }
    return "";
}

std::optional<DailyMission::MissionReward::RewardType> MissionRewardTypeFromName(std::string_view name) {
    using RewardType = DailyMission::MissionReward::RewardType;
    for (auto type : {RewardType::Gem, RewardType::Gold})
        if (name == ToString(type)) return type;
    return std::nullopt;
}

} // namespace sk
