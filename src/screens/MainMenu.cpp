/*
 * Keeps one repeating routine alive between OnEnable and OnDisable, with _tickRoutine as its
 * handle.
 */
#include "screens/MainMenu.h"

#include "engine/core/Scene.h"

namespace sk {

bool MainMenu::IsTicking() const { return _tickRoutine.Valid() && scene().routines().IsRunning(_tickRoutine); }

void MainMenu::OnEnable() {
    if (_tickRoutine.Valid()) StopRoutine(_tickRoutine);
    _tickRoutine = StartRoutine(UpdateRewardsStatus());
}

void MainMenu::OnDisable() {
    if (_tickRoutine.Valid()) StopRoutine(_tickRoutine);
    // An empty handle makes IsTicking false and lets the next OnEnable skip its stop.
    _tickRoutine = {};
}

engine::Routine MainMenu::UpdateRewardsStatus() {
    for (;;) {
        onMainMenuUpdatePerSecond.Raise();
        co_await engine::WaitForSecondsRealtime(tickInterval);
    }
}

} // namespace sk
