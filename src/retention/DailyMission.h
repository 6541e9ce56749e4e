#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <optional>

namespace sk::engine {
class EventHub;
}

namespace sk {

class PlayerPrefKeys;

// One daily mission: an authored goal with its reward, and its progress and claim state in
// the preference store under the mission's id. "Complete" is progress at 1; "completed" is
// the reward claimed.
class DailyMission {
public:
    // Part of the mission's storage identity by name.
    enum class MissionType : std::int32_t { CompleteLevels = 0, EarnGold = 1 };

    // A reward of gems or gold; converted to a currency by name (the numbers differ).
    struct MissionReward {
        enum class RewardType : std::int32_t { Gem = 0, Gold = 1 };
        std::int32_t amount = 0;
        RewardType type = RewardType::Gem;
        std::string sprite;  // atlas name of the icon shown beside the amount

        // Credits the reward as a flight from the screen centre; nothing for unknown types.
        void Give(engine::EventHub& hub) const;
    };

    // Authored fields.
    MissionType missionType = MissionType::CompleteLevels;
    std::string title;            // phrase name, also its fallback
    std::string preDescription;   // phrase name of the description's first half
    std::int32_t amount = 0;      // target: levels to finish, gold to earn
    std::string postDescription;  // phrase name of the description's second half
    MissionReward reward;

    // Gives the mission its store and the hub its changes are announced on; both must
    // outlive it. Called by the controller before anything else.
    void Bind(PlayerPrefKeys& prefs, engine::EventHub& events);

    // The type's name followed by the target ("CompleteLevels3").
    std::string id() const;
    // Stored progress 0..1; complete at 1; claimed flag.
    float completionPercent() const;
    bool isComplete() const;
    bool missionCompleted() const;

    // Adds progress units: (percent x target + amount) / target, held in 0..1.
    void UpdateProgressionAmount(int progress);
    // Stores a new percent (held in 0..1) and announces it, unless it differs from the stored
    // one by less than 0.0001.
    void UpdateProgressionPercent(float percent);
    // Back to 0 and not claimed; announced.
    void ResetProgression();
    // Credits the reward, stores the claim, announces the change and the completion.
    void CompleteMission();

private:
    PlayerPrefKeys* _prefs = nullptr;
    engine::EventHub* _events = nullptr;
};

// Enumeration names as authored ("CompleteLevels", "Gem"); nothing for an unknown name.
const char* ToString(DailyMission::MissionType type);
std::optional<DailyMission::MissionType> MissionTypeFromName(std::string_view name);
const char* ToString(DailyMission::MissionReward::RewardType type);
std::optional<DailyMission::MissionReward::RewardType> MissionRewardTypeFromName(std::string_view name);

} // namespace sk
