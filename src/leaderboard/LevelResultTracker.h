#pragma once

#include "engine/core/Component.h"
#include "leaderboard/LevelResultRule.h"

#include <cstdint>

namespace sk {

class RollerSpawner;

// Follows one level from the start of play to its end and rates a win for the board: the
// chest charges it kept and how fast it was won.
class LevelResultTracker : public engine::Component {
public:
    LevelResultRule rule;
    // The sewing chest whose charges count (may be null: counts as none used).
    const RollerSpawner* rollerSpawner = nullptr;

    // The rate of the last won level; rule.minRate before any.
    float LastSuccessRate() const { return _lastRate; }

    // Listens to the start and the end of play.
    void Awake() override;

private:
    std::int32_t Charges() const;

    std::int32_t _chargesAtStart = 0;
    double _startTime = 0.0;
    float _lastRate = 0.0f;
};

} // namespace sk
