#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {
class EventHub;
}

namespace sk {

// One day of the login calendar.
struct LoginReward {
    // AdSkip is claimable like the others but credits nothing.
    enum class RewardType : std::int32_t { Gold = 0, AdSkip = 1, Gem = 2 };

    RewardType rewardType = RewardType::Gold;
    std::string rewardSprite;  // atlas name of the day's icon
    std::int32_t rewardAmount = 0;

    // Credits the reward as a flight from the screen centre (nothing for AdSkip).
    void GiveRewards(engine::EventHub& hub) const;
};

// The authored login calendar (data/retention/login_rewards.json).
struct LoginRewardsData {
    // Hours after a claim before the next day can be claimed.
    float hoursBetweenLoginRewards = 20.0f;
    // Day 1 first; the count is the calendar's length.
    std::vector<LoginReward> loginRewards;
};

// "Gold", "AdSkip", "Gem"; nothing for an unknown name.
const char* ToString(LoginReward::RewardType type);
std::optional<LoginReward::RewardType> LoginRewardTypeFromName(std::string_view name);

} // namespace sk
