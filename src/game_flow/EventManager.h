#pragma once

#include "engine/events/CallbackList.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameState.h"
#include "game_flow/PhasedCallbackList.h"

#include <cstddef>

namespace sk::engine {
class AnimationCurve;
}

namespace sk {

class Roller;

// When a LevelLoaded listener runs. Phases run in this order, listeners of one phase in the
// order they were added. The roller manager resets the chain (empty) before the knit grid
// sets the level's starting colour, so that colour is the open colour from the first move;
// the knit grid's moving parent resets before the manager lays the start stitches.
enum class LevelLoadedOrder : int {
    RollerManager = 0,
    KnitPlacementParent = 1,
    KnitPlacementManager = 2,
    Default = 3,  // every other listener (walls, counters, chest, camera, tutorial, loading)
    Count = 4,
};

// The static hub through which the subsystems meet. Each event is an ordered list of
// listeners (Add / Remove on the list itself) raised synchronously by its On... operation.
// Long-lived components add their listeners once; per-level ones remove theirs when destroyed.
class EventManager {
public:
    EventManager() = delete;

    // Every transition of GameManager: (oldGameState, newGameState), never equal.
    inline static engine::CallbackList<GameState, GameState> GameStateChanged;
    // StartGameplay of the gameplay controller; the camera rig blends to the game camera.
    inline static engine::CallbackList<> GameplayStarted;
    // The delayed end of a level (and PrevLevel): isSuccessful.
    inline static engine::CallbackList<bool> GameplayFinished;
    // Raised by OnGameplayFinished after the GameplayFinished listeners, also when there are
    // none: the tutorial guidance hides its hand and text here (CloseFingerAndText).
    inline static engine::CallbackList<> CloseTutorial;
    // The wheel's free spin was used: time until the next one.
    inline static engine::CallbackList<TimeUntilReady> FreeSpinReadyWhen;
    // Time until the next login reward.
    inline static engine::CallbackList<TimeUntilReady> LoginRewardWhen;
    // A level has been built; per-level components reset in LevelLoadedOrder.
    inline static PhasedCallbackList<LevelLoadedOrder, static_cast<std::size_t>(LevelLoadedOrder::Count)> LevelLoaded;
    // The loading screen wants the first level built.
    inline static engine::CallbackList<> ReadyForFirstLevel;
    // A tap hit a pickable spool.
    inline static engine::CallbackList<Roller*> SelectRollerEvent;
    // One knitting step of a spool.
    inline static engine::CallbackList<> AddedNewKnitEvent;
    // The sewing chest released a stand.
    inline static engine::CallbackList<> SpawnRollerEvent;
    // The camera descends: height change, seconds, easing curve.
    inline static engine::CallbackList<float, float, const engine::AnimationCurve&> CameraMoveEvent;
    // The camera's start height offset of a level.
    inline static engine::CallbackList<float> SetCameraHeightAtStartEvent;
    // A spool was accepted and starts its flight.
    inline static engine::CallbackList<> ResetEnableInputTimerEvent;

    // Raise operations, one per event, payload in table order.
    static void OnGameStateChanged(GameState oldGameState, GameState newGameState);
    static void OnGameplayStarted();
    // Raises GameplayFinished, then CloseTutorial.
    static void OnGameplayFinished(bool isSuccessful);
    static void OnFreeSpinReadyWhen(TimeUntilReady freeSpinTime);
    static void OnLoginRewardWhen(TimeUntilReady freeSpinTime);
    static void OnLevelLoaded();
    static void OnReadyForFirstLevel();
    static void OnSelectRollerEvent(Roller* roller);
    static void OnAddedNewKnitEvent();
    static void OnSpawnRollerEvent();
    static void OnCameraMoveEvent(float difference, float moveTime, const engine::AnimationCurve& moveAC);
    static void OnSetCameraHeightAtStartEvent(float difference);
    static void OnResetEnableInputTimerEvent();

    // Removes every listener of every event. Called when the game scene is torn down (never
    // from a listener), so a new scene (one per test) starts with an empty hub.
    static void Reset();
};

} // namespace sk
