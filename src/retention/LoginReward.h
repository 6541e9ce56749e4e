#pragma once

#include <glm/vec2.hpp>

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
    // The calendar's grid (reference units: cell size, spacing, columns) and the grey a
    // claimed day's cell and icon are tinted to (0 to 1).
    struct Calendar {
        glm::vec2 cellSize{200.0f, 290.0f};
        glm::vec2 cellSpacing{22.0f, 24.0f};
        std::int32_t columns = 4;
        float claimedTint = 0.8f;
    };
    Calendar calendar;
};

// "Gold", "AdSkip", "Gem"; nothing for an unknown name.
const char* ToString(LoginReward::RewardType type);
std::optional<LoginReward::RewardType> LoginRewardTypeFromName(std::string_view name);

} // namespace sk
