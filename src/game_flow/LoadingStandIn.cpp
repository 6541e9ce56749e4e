/*
 * Carries the game from Loading to the menu: the state change starts a routine, the routine asks
 * for the first level, and the LevelLoaded event sets the flag that lets it go on. The listeners
 * added in Awake are removed in OnDestroy, so the hub keeps no pointer to a destroyed component.
 */
#include "game_flow/LoadingStandIn.h"

#include "game_flow/EventManager.h"
#include "game_flow/GameManager.h"

namespace sk {

void LoadingStandIn::Awake() {
    EventManager::GameStateChanged.Add(this, &LoadingStandIn::OnGameStateChanged);
    EventManager::LevelLoaded.Add(this, &LoadingStandIn::OnLevelLoaded, LevelLoadedOrder::Default);
}

void LoadingStandIn::OnDestroy() {
    EventManager::GameStateChanged.Remove(this, &LoadingStandIn::OnGameStateChanged);
    EventManager::LevelLoaded.Remove(this, &LoadingStandIn::OnLevelLoaded);
}

void LoadingStandIn::OnGameStateChanged(GameState, GameState newState) {
    if (newState != GameState::Loading) return;
    // Entering Loading again drops a routine that is still waiting, so two cannot both open the
    // menu.
    StopRoutine(_routine);
    _routine = StartRoutine(Load());
}

engine::Routine LoadingStandIn::Load() {
    co_await engine::NextFrame{};
    EventManager::OnReadyForFirstLevel();
    co_await engine::WaitUntil([this] { return _isLevelLoaded; });
    // The manager is looked up only after the wait, as it may be gone by then.
    if (GameManager::Instance) GameManager::Instance->OpenMenu();
}

} // namespace sk
