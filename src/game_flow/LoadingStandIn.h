#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game_flow/GameState.h"

namespace sk {

// Does the loading screen's part of a start until the screens exist: each time the game
// enters Loading it asks for the first level (ReadyForFirstLevel) in the next frame, waits
// until a level has been built and then opens the menu. Remove it from the scene once the
// loading screen does this.
class LoadingStandIn : public engine::Component {
public:
    void OnLevelLoaded() { _isLevelLoaded = true; }
    void OnGameStateChanged(GameState oldState, GameState newState);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Load();

    bool _isLevelLoaded = false;
    engine::RoutineHandle _routine;
};

} // namespace sk
