/*
 * Runs the top-level game state machine. After Awake, changes go through SetState, which ignores
 * repeats and raises GameStateChanged. Start moves to Loading; play then begins directly or
 * through the connection check, and the GameplayFinished event leads to one of the two finish
 * states. The vibration and audio settings are read from and written to the stored preferences,
 * with no copy kept here.
 */
#include "game_flow/GameManager.h"

#include "game_flow/DelayedCall.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameSettings.h"
#include "game_flow/IGameplayController.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/IReachability.h"

#include <utility>

namespace sk {

GameManager::GameManager(GameContext& context) : _context(context) {}

void GameManager::Awake() {
    sceneContext().Set(this);
    _context.targetFrameRate = TargetFrameRate;
    // Assigned directly, so no GameStateChanged is raised for it.
    _currentGameState = GameState::None;
    // Only errors reach the log while the game runs; the previous filter returns with the scene.
    _previousLogLevel = platform::Log::MinLevel();
    platform::Log::SetMinLevel(platform::LogLevel::Error);
}

void GameManager::Start() {
    Connect<events::GameplayFinished>([this](const events::GameplayFinished& e) { OnGameplayFinished(e.isSuccessful); });
    SetState(GameState::Loading);
}

void GameManager::OnDestroy() {
    platform::Log::SetMinLevel(_previousLogLevel);
    sceneContext().Clear(this);
}

bool GameManager::IsVibrationEnabled() const { return _context.prefs.GetIsVibrationEnabled(); }

void GameManager::SetIsVibrationEnabled(bool enabled) {
    if (enabled != IsVibrationEnabled()) _context.prefs.SetIsVibrationEnabled(enabled);
}

bool GameManager::IsAudioEnabled() const { return _context.prefs.GetIsAudioEnabled(); }

void GameManager::SetIsAudioEnabled(bool enabled) {
    if (enabled != IsAudioEnabled()) _context.prefs.SetIsAudioEnabled(enabled);
}

void GameManager::VibrationSettingChanged(bool value) { SetIsVibrationEnabled(value); }

void GameManager::SetState(GameState newGameState) {
    if (newGameState == _currentGameState) return;
    const GameState oldGameState = _currentGameState;
    // Stored before the raise, so listeners that read CurrentGameState see the new state.
    _currentGameState = newGameState;
    events().Raise(events::GameStateChanged{oldGameState, newGameState});
}

void GameManager::ChangeCurrentGameState(GameState newGameState, std::function<void()> onCompleteCallBack) {
    // SetState would ignore the repeat as well, but the callback has to be skipped too.
    if (newGameState == _currentGameState) return;
    SetState(newGameState);
    if (onCompleteCallBack) onCompleteCallBack();
}

void GameManager::CheckConnectionAndStartGameplay() {
    // Drops a waiting re-check, so a button press during the wait doesn't leave two timers
    // running.
    _connectionTween.Kill();
    _connectionTween = {};
    // Without a settings record the check is off.
    const bool mustCheck = gameSettings && gameSettings->checkInternetConnection;
    if (mustCheck && !_context.services.reachability->IsNetworkAvailable()) {
        _connectionTween = StartDelayedCall(
            *this, ConnectionRecheckDelay,
            [this] {
                // Cleared first, so the Kill in the next call doesn't act on the tween that is now
                // running.
                _connectionTween = {};
                CheckConnectionAndStartGameplay();
            },
            true);
        // Further failed checks raise no event, as the state is already NoConnection.
        SetState(GameState::NoConnection);
        return;
    }
    // A regained connection only goes back to Menu; it takes another call, now from Menu, to start
    // play.
    if (_currentGameState == GameState::NoConnection) {
        SetState(GameState::Menu);
    } else if (_currentGameState == GameState::Menu) {
        if (gameplayController) gameplayController->StartGameplay();
        SetState(GameState::Gameplay);
    }
}

void GameManager::StartGameplay() {
    // A second call during play must not start the controller again.
    if (_currentGameState == GameState::Gameplay) return;
    if (gameplayController) gameplayController->StartGameplay();
    SetState(GameState::Gameplay);
}

void GameManager::OnGameplayFinished(bool success) {
    SetState(success ? GameState::FinishSuccess : GameState::FinishFail);
}


void GameManager::ReturnMenu() {
    // When the state is already Menu the callback is skipped, so NextLevel isn't called.
    ChangeCurrentGameState(GameState::Menu, [this] {
        if (gameplayController) gameplayController->NextLevel();
    });
}

void GameManager::OpenMenu() { SetState(GameState::Menu); }

void GameManager::ShowLoading() { SetState(GameState::Loading); }

} // namespace sk
