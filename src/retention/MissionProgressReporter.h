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

    // Lifecycle: Awake listens to finished levels and gold earnings; OnDestroy stops.
    void Awake() override;
    void OnDestroy() override;

private:
    void EarnedGold(float amount);

    engine::ListenerId _viewportEarning = 0;
    engine::ListenerId _worldEarning = 0;
    engine::ListenerId _earning = 0;
};

} // namespace sk
