/*
 * Carries a level from build to finish. NextLevel hands LoadLevel to the level builder as a
 * callback, StartGameplay sets _isActive and notes the clock, and FinishGameplay clears the flag,
 * books a win and announces the result after a delay. Puzzle parts can set _isActive too, and it
 * decides whether FinishGameplay does anything. The collaborators set by the scene builder are
 * checked for null, so a partly wired scene skips their steps.
 */
#include "puzzle/GameplayController.h"

#include "engine/core/Time.h"
#include "game_flow/DelayedCall.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "input_camera/CameraController.h"
#include "levels/SpawnLevelController.h"
#include "platform/IAnalytics.h"
#include "platform/IHaptics.h"
#include "platform/IPreferenceStore.h"
#include "platform/Log.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/KnitPool.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/RollerManager.h"

#include <cmath>
#include <string>
#include <utility>

namespace sk {

GameplayController::GameplayController(GameContext& context) : _context(context) {}

void GameplayController::Awake() {
    // The total continues from the stored value, so wins in this session add to earlier ones.
    _totalTime = _context.services.preferences->GetFloat(TotalTimeKey, 0.0f);
    Connect<events::ReadyForFirstLevel>([this](const events::ReadyForFirstLevel&) { NextLevel(); });
}

void GameplayController::NextLevel() {
    if (cameraController) cameraController->ActivateStartCamera();
    // LoadLevel runs when PrepareNewLevel calls back, which need not be before NextLevel returns.
    if (spawnLevelController) spawnLevelController->PrepareNewLevel([this] { LoadLevel(); });
}

void GameplayController::LoadLevel() {
    // The puzzle's own order first: the chain empty, the panel's parent back in place, then the
    // start stitches, which open the chain with the level's colour. Then everyone else.
    if (rollerManager) rollerManager->LoadEvents();
    if (knitPlacementManager) {
        if (KnitPlacementParent* parent = knitPlacementManager->GetKnitPlacementParent()) parent->LoadEvents();
        knitPlacementManager->LoadEvents();
    }
    events().Raise(events::LevelLoaded{});
}

void GameplayController::StartGameplay() {
    _isActive = true;
    events().Raise(events::GameplayStarted{});
    _context.services.analytics->GameStarted(_context.levelSave.GetLevel());
    // Only the start is noted; FinishGameplay subtracts it from the clock to get the level's play
    // time.
    _levelTime = time().time;
}

void GameplayController::FinishGameplay(bool success, float delay, std::function<void()> onFinished) {
    // The flag is cleared at once, not after the delay, so a second call during the wait returns
    // here. The onFinished of a call turned away like this does not run.
    if (!_isActive) return;
    _isActive = false;
    if (LevelEndStateController* levelEnd = Manager<LevelEndStateController>()) levelEnd->levelHasEnded = true;
    _context.services.analytics->GameFinished(success, 0, _context.levelSave.GetLevel());

    if (success) {
        if (spawnLevelController) spawnLevelController->IncreaseLevel();
        // Whole seconds only: a level of 42.9 s adds 42 to the total, and the design event reports
        // 42 as well.
        const auto levelTime = static_cast<std::int32_t>(std::trunc(time().time - _levelTime));
        _totalTime += static_cast<float>(levelTime);
        // Written on a win only, so a lost level leaves the stored total as it was.
        _context.services.preferences->SetFloat(TotalTimeKey, _totalTime);
        const std::string prefix = "Level:" + std::to_string(_context.levelSave.GetLevel());
        platform::Log::Debug(prefix + ":Time" + std::to_string(levelTime));
        platform::Log::Debug(prefix + ":TotalTime" + std::to_string(_totalTime));
        _context.services.analytics->DesignEvent(prefix + ":Time", static_cast<float>(levelTime));
        _context.services.analytics->DesignEvent(prefix + ":TotalTime", _totalTime);
    }

    // onFinished is moved into the closure because the argument is gone by the time the delay
    // ends. It runs before the GameplayFinished listeners hear the result.
    StartDelayedCall(*this, delay, [this, success, onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
        events::RaiseGameplayFinished(events(), success);
        Haptic(success);
    });
}

void GameplayController::SkipLevel() {
    if (spawnLevelController) spawnLevelController->IncreaseLevel();
    OnLevelSkipped.Raise();
}

void GameplayController::RestartLevel() { NextLevel(); }

void GameplayController::PrevLevel() {
    if (spawnLevelController) spawnLevelController->DecreaseLevel();
    // Raised directly and not through FinishGameplay, so it works while _isActive is false and
    // adds neither play time nor analytics.
    events::RaiseGameplayFinished(events(), true);
    Haptic(true);
}

void GameplayController::GotoLevel(int value) {
    _context.levelSave.SetLevel(value);
    // The index has to follow the number just stored, so this comes after SetLevel.
    if (spawnLevelController) spawnLevelController->CalculateCurrentLevelIndex();
    const GameManager* game = Manager<GameManager>();
    // The controller held by the game manager takes precedence; this one steps in when there is no
    // manager or it holds none.
    IGameplayController* controller = game && game->gameplayController ? game->gameplayController : this;
    controller->FinishGameplay(true, 0.0f, {});
}

void GameplayController::IsActiveState(bool state) {
    _isActive = state;
    platform::Log::Debug(std::string("is active here ") + (state ? "True" : "False"));
}

Knit* GameplayController::GetKnitFromPool(const glm::vec3& pos) {
    return knitPool ? knitPool->GetObjectFromPool(pos) : nullptr;
}

void GameplayController::SendToKnitPool(Knit* knit) {
    if (!knit) return;
    // Done before pooling, so the stitch does not carry its last look to the next user. It happens
    // even when no pool is set.
    knit->SetDefaultMaterial();
    if (knitPool) knitPool->SendToPool(knit, true);
}

void GameplayController::Haptic(bool success) {
    // Calling an empty std::function throws, so an unset gate is tested first.
    if (haptic) haptic(success ? platform::HapticPulse::Success : platform::HapticPulse::Failure);
}

} // namespace sk
