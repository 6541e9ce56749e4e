#pragma once

#include "engine/events/EventHub.h"
#include "game_flow/GameState.h"

namespace sk::engine {
class AnimationCurve;
}

namespace sk {

class Roller;

// Hours, minutes and seconds until a timed feature is ready again.
struct TimeUntilReady {
    float hours = 0.0f;
    float minutes = 0.0f;
    float seconds = 0.0f;

    bool operator==(const TimeUntilReady&) const = default;
};

// The game's cross-subsystem events, raised on the scene's typed hub (`scene().events()`)
// and received with `Connect<events::X>(...)`. Each struct is the event's payload.
namespace events {

// Every transition of GameManager; the two states are never equal.
struct GameStateChanged {
    GameState oldGameState;
    GameState newGameState;
};
// The gameplay controller started play; the camera rig blends to the game camera.
struct GameplayStarted {};
// The delayed end of a level (and PrevLevel).
struct GameplayFinished {
    bool isSuccessful;
};
// The tutorial guidance hides its hand and text; raised after every GameplayFinished.
struct CloseTutorial {};
// The wheel's free spin was used: time until the next one.
struct FreeSpinReadyWhen {
    TimeUntilReady freeSpinTime;
};
// Time until the next login reward.
struct LoginRewardWhen {
    TimeUntilReady freeSpinTime;
};
// A level has been built and every per-level component has been reset for it.
struct LevelLoaded {};
// The loading screen wants the first level built.
struct ReadyForFirstLevel {};
// A tap hit a pickable spool.
struct SelectRollerEvent {
    Roller* roller;
};
// The sewing chest released a stand.
struct SpawnRollerEvent {};
// The camera descends by `difference` over `moveTime` seconds along `moveAC`.
struct CameraMoveEvent {
    float difference;
    float moveTime;
    const engine::AnimationCurve* moveAC;
};
// A button with the shared click sound was clicked.
struct ButtonClicked {};
// The sound switch of the settings screen changed; the sound and music players re-read it.
struct AudioSettingChanged {};
// The feature switches have been applied (GameSettingsHandler, rank -500, before the other
// components wake): sound effects and music stay on for the build only when their flag is.
struct GameSettingsApplied {
    bool isAudioServiceActive;
    bool isBGMEnabled;
};
// The camera's start height offset of a level.
struct SetCameraHeightAtStartEvent {
    float difference;
};

// Raises GameplayFinished, then CloseTutorial (also when nothing listens to the first).
inline void RaiseGameplayFinished(engine::EventHub& hub, bool isSuccessful) {
    hub.Raise(GameplayFinished{isSuccessful});
    hub.Raise(CloseTutorial{});
}

}  // namespace events
}  // namespace sk
