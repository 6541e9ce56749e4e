#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game_flow/GameState.h"
#include "platform/Log.h"

#include <functional>

namespace sk {

struct GameContext;
struct GameSettings;
class IGameplayController;

// The one owner of the top-level game state: every change goes through it and is announced
// as GameStateChanged. Also runs the connection check that gates a level's start and keeps
// the sound and vibration settings.
class GameManager : public engine::Component {
public:
    // Seconds of real time between connection checks while offline.
    static constexpr float ConnectionRecheckDelay = 3.0f;
    // Frame rate asked of the platform when created.
    static constexpr int TargetFrameRate = 60;

    explicit GameManager(GameContext& context);

    // The gameplay controller and the feature-switch record; set by the scene builder.
    IGameplayController* gameplayController = nullptr;
    const GameSettings* gameSettings = nullptr;

    // The current state, written only through the transitions below.
    GameState CurrentGameState() const { return _currentGameState; }

    // Stored vibration setting ("IsVibrationEnabled", default on); setting writes only a change.
    bool IsVibrationEnabled() const;
    void SetIsVibrationEnabled(bool enabled);
    // Stored sound setting ("IsAudioEnabled", default on); setting writes only a change.
    bool IsAudioEnabled() const;
    void SetIsAudioEnabled(bool enabled);
    // The settings screen's vibration toggle.
    void VibrationSettingChanged(bool value);

    // Sets newGameState and then, once every GameStateChanged listener has run, calls
    // onCompleteCallBack. Nothing happens (and no callback) when the state is already that.
    void ChangeCurrentGameState(GameState newGameState, std::function<void()> onCompleteCallBack = {});

    // The start area and the no-connection button: offline with the check on, schedules a
    // re-check in 3 real seconds and shows NoConnection; online, NoConnection returns to
    // Menu and Menu starts play. Any other state: nothing.
    void CheckConnectionAndStartGameplay();
    // Starts play at once (controller first, then Gameplay).
    void StartGameplay();
    // GameplayFinished listener: FinishSuccess or FinishFail.
    void OnGameplayFinished(bool success);
    // To Menu; then builds the level at the current index.
    void ReturnMenu();
    // To Menu (the loading screen, once its bar is full).
    void OpenMenu();
    // To Loading (the intro screen).
    void ShowLoading();

    // Whether a connection re-check is scheduled.
    bool IsConnectionRecheckPending() const { return _connectionTween.IsActive(); }

    // Lifecycle: Awake joins the scene's context and asks for the frame rate and log filter;
    // Start connects GameplayFinished and moves to Loading; OnDestroy puts the log filter back.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetState(GameState newGameState);

    GameContext& _context;
    GameState _currentGameState = GameState::None;
    engine::Tween _connectionTween;
    platform::LogLevel _previousLogLevel = platform::LogLevel::Debug;
};

} // namespace sk
