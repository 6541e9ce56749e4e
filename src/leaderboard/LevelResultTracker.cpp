/*
 * Turns two game events into a success rate. The start event records the charges and the clock; a
 * won finish compares both with their values at that moment and keeps the result, while a lost one
 * leaves the previous rate.
 */
#include "leaderboard/LevelResultTracker.h"

#include "engine/core/Time.h"
#include "game_flow/GameEvents.h"
#include "puzzle/RollerSpawner.h"

namespace sk {

void LevelResultTracker::Awake() {
    _lastRate = rule.minRate;
    Connect<events::GameplayStarted>([this](const events::GameplayStarted&) {
        _chargesAtStart = Charges();
        _startTime = time().time;
    });
    Connect<events::GameplayFinished>([this](const events::GameplayFinished& finished) {
        if (!finished.isSuccessful) return;
        const auto seconds = static_cast<float>(time().time - _startTime);
        _lastRate = rule.SuccessRate(_chargesAtStart, Charges(), seconds);
    });
}

// Without a chest both readings are 0, which the rule rates as a full chest part.
std::int32_t LevelResultTracker::Charges() const { return rollerSpawner ? rollerSpawner->count : 0; }

} // namespace sk
