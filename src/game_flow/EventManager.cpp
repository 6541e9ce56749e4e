/*
 * Forwards game events to static listener lists: an On... call raises its list at once and returns
 * after the listeners have run. The lists outlive a scene, so Reset empties them between scenes.
 * OnGameplayFinished is the one operation that raises two lists.
 */
#include "game_flow/EventManager.h"

namespace sk {

void EventManager::OnGameStateChanged(GameState oldGameState, GameState newGameState) {
    GameStateChanged.Raise(oldGameState, newGameState);
}
void EventManager::OnGameplayStarted() { GameplayStarted.Raise(); }
void EventManager::OnGameplayFinished(bool isSuccessful) {
    GameplayFinished.Raise(isSuccessful);
    // Runs for success and failure alike, once the finish listeners are done.
    CloseTutorial.Raise();
}
void EventManager::OnFreeSpinReadyWhen(TimeUntilReady freeSpinTime) { FreeSpinReadyWhen.Raise(freeSpinTime); }
void EventManager::OnLoginRewardWhen(TimeUntilReady freeSpinTime) { LoginRewardWhen.Raise(freeSpinTime); }
void EventManager::OnLevelLoaded() { LevelLoaded.Raise(); }
void EventManager::OnReadyForFirstLevel() { ReadyForFirstLevel.Raise(); }
void EventManager::OnSelectRollerEvent(Roller* roller) { SelectRollerEvent.Raise(roller); }
void EventManager::OnAddedNewKnitEvent() { AddedNewKnitEvent.Raise(); }
void EventManager::OnSpawnRollerEvent() { SpawnRollerEvent.Raise(); }
void EventManager::OnCameraMoveEvent(float difference, float moveTime, const engine::AnimationCurve& moveAC) {
    // The curve goes out by reference, so a listener that needs it later must copy it or know that
    // it outlives the call.
    CameraMoveEvent.Raise(difference, moveTime, moveAC);
}
void EventManager::OnSetCameraHeightAtStartEvent(float difference) { SetCameraHeightAtStartEvent.Raise(difference); }
void EventManager::OnResetEnableInputTimerEvent() { ResetEnableInputTimerEvent.Raise(); }

// A new event needs a line here too, or its listeners would carry over into the next scene.
void EventManager::Reset() {
    ResetCallbackList(GameStateChanged);
    ResetCallbackList(GameplayStarted);
    ResetCallbackList(GameplayFinished);
    ResetCallbackList(CloseTutorial);
    ResetCallbackList(FreeSpinReadyWhen);
    ResetCallbackList(LoginRewardWhen);
    LevelLoaded.Clear();
    ResetCallbackList(ReadyForFirstLevel);
    ResetCallbackList(SelectRollerEvent);
    ResetCallbackList(AddedNewKnitEvent);
    ResetCallbackList(SpawnRollerEvent);
    ResetCallbackList(CameraMoveEvent);
    ResetCallbackList(SetCameraHeightAtStartEvent);
    ResetCallbackList(ResetEnableInputTimerEvent);
}

} // namespace sk
