#pragma once

#include "economy/CurrencySaveController.h"

namespace sk::engine {
class EventHub;
}

namespace sk {

// Number of flying icons for a reward: a third of the amount, held between 5 and 30.
int RewardIconCount(int amount);

// Credits a reward of the timed features on the scene's hub: an earning that flies from the
// screen centre to the currency's counters, with RewardIconCount icons.
void CreditReward(engine::EventHub& hub, CurrencySaveController::CurrencyType currency, int amount);

} // namespace sk
