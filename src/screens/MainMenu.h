#pragma once

#include "engine/core/Routine.h"
#include "engine/events/CallbackList.h"
#include "screens/UIPanel.h"

namespace sk {

// The main menu panel inside the menu screen. While it is enabled it raises its
// once-per-second tick (real time), which the timed reward features listen to.
class MainMenu : public UIPanel {
public:
    // Seconds of real time between ticks.
    float tickInterval = 1.0f;

    // The per-second tick; listeners run in the order added.
    engine::CallbackList<> onMainMenuUpdatePerSecond;

    // Whether a tick routine is running.
    bool IsTicking() const;

    // Enabled: restarts the tick (the first tick at once). Disabled: stops it.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateRewardsStatus();

    engine::RoutineHandle _tickRoutine;
};

} // namespace sk
