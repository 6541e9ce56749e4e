/*
 * Credits a calendar day's reward as gold or gems through the event hub, and converts reward types
 * to and from their authored names.
 */
#include "retention/LoginReward.h"

#include "retention/RetentionReward.h"

namespace sk {

void LoginReward::GiveRewards(engine::EventHub& hub) const {
    using CurrencyType = CurrencySaveController::CurrencyType;
    switch (rewardType) {
    case RewardType::Gold: CreditReward(hub, CurrencyType::Gold, rewardAmount); break;
    case RewardType::Gem: CreditReward(hub, CurrencyType::Gem, rewardAmount); break;
    case RewardType::AdSkip: break;
    }
}

const char* ToString(LoginReward::RewardType type) {
    switch (type) {
    case LoginReward::RewardType::Gold: return "Gold";
    case LoginReward::RewardType::AdSkip: return "AdSkip";
    case LoginReward::RewardType::Gem: return "Gem";
    }
    return "";
}

std::optional<LoginReward::RewardType> LoginRewardTypeFromName(std::string_view name) {
    using RewardType = LoginReward::RewardType;
    // Names are compared exactly, including case, so "gold" yields nothing. A type missing from
    // this list cannot be read from data.
    for (auto type : {RewardType::Gold, RewardType::AdSkip, RewardType::Gem})
        if (name == ToString(type)) return type;
    return std::nullopt;
}

} // namespace sk
