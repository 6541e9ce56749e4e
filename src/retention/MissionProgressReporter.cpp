/*
 * Turns game events into daily mission progress. A successful level counts as 1, while three
 * different currency events pass their amount through EarnedGold once they prove to be gold. The
 * missions pointer is tested as each event arrives, and without it the progress is dropped.
 */
#include "retention/MissionProgressReporter.h"

#include "economy/CurrencyManager.h"
#include "game_flow/GameEvents.h"
#include "retention/DailyMissionsController.h"

#include <cmath>

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

} // namespace

void MissionProgressReporter::EarnedGold(float amount) {
    // The negated test also rejects NaN. The threshold applies before rounding: 0.6 is dropped,
    // though it would round to 1, and 2.5 is reported as 3.
    if (!missions || !(amount >= 1.0f)) return;
    missions->ProgressOnMission(DailyMission::MissionType::EarnGold, static_cast<int>(std::lround(amount)));
}

void MissionProgressReporter::Awake() {
    Connect<events::GameplayFinished>([this](const events::GameplayFinished& e) {
        if (e.isSuccessful && missions) missions->ProgressOnMission(DailyMission::MissionType::CompleteLevels, 1);
    });
    Connect<events::CurrencyEarnedViewportPosition>([this](const events::CurrencyEarnedViewportPosition& e) {
        if (e.currencyType == CurrencyType::Gold) EarnedGold(e.earnedAmount);
    });
    Connect<events::CurrencyEarnedWorldPosition>([this](const events::CurrencyEarnedWorldPosition& e) {
        if (e.currencyType == CurrencyType::Gold) EarnedGold(e.earnedAmount);
    });
    Connect<events::CurrencyEarned>([this](const events::CurrencyEarned& e) {
        if (e.currencyType == CurrencyType::Gold) EarnedGold(e.earnedAmount);
    });
}

} // namespace sk
