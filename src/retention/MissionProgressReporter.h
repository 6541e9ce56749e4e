#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

namespace sk {

class DailyMissionsController;

// Reports real play to the daily missions: a won level is CompleteLevels 1, gold credited
// to the player is EarnGold with the amount. Nothing else reports progress.
class MissionProgressReporter : public engine::Component {
public:
    // Set before Awake.
    DailyMissionsController* missions = nullptr;

    // Lifecycle: Awake connects finished levels and gold earnings.
    void Awake() override;

private:
    void EarnedGold(float amount);

};

} // namespace sk
