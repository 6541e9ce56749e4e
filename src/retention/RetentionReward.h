#pragma once

#include "economy/CurrencySaveController.h"


namespace sk {

// Number of flying icons for a reward: a third of the amount, held between 5 and 30.
int RewardIconCount(int amount);

// Credits a reward of the timed features: an earning that flies from the screen centre
// to the currency's counters, with RewardIconCount icons.
void CreditReward(CurrencySaveController::CurrencyType currency, int amount);

} // namespace sk
