/*
 * Turns a reward amount into a currency earning on the event hub.
 */
#include "retention/RetentionReward.h"

#include "economy/CurrencyManager.h"

#include <algorithm>

#include <glm/vec2.hpp>

namespace sk {

int RewardIconCount(int amount) {
    constexpr int minIcons = 5;
    constexpr int maxIcons = 30;
    // Integer division drops the remainder: 50 gives 16, while 12 gives 4, raised to 5, and 300
    // gives 100, cut to 30.
    return std::clamp(amount / 3, minIcons, maxIcons);
}

void CreditReward(engine::EventHub& hub, CurrencySaveController::CurrencyType currency, int amount) {
    CurrencyManager::OnCurrencyEarned(hub, currency, glm::vec2(0.5f, 0.5f), RewardIconCount(amount),
                                      static_cast<float>(amount));
}

} // namespace sk
