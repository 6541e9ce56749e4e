#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "game_flow/IGameplayController.h"
#include "platform/IHaptics.h"

#include <glm/vec3.hpp>

#include <functional>

namespace sk {

struct GameContext;
class CameraController;
class Knit;
class KnitPlacementManager;
class KnitPool;
class RollerManager;
class SpawnLevelController;

// Runs one level at a time: has it built, starts it, finishes it (level number, play time,
// analytics, the delayed GameplayFinished) and owns IsActive, the lock the puzzle parts use
// to say whether play may proceed.
class GameplayController : public engine::Component, public IGameplayController {
public:
    // Finish delays of the callers: a won level is announced after 0.99 s, a lost one after 1.49 s.
    static constexpr float SuccessFinishDelay = 0.99f;
    static constexpr float FailFinishDelay = 1.49f;
    // Preference key of the accumulated play time of won levels (float seconds).
    static constexpr const char* TotalTimeKey = "TotalTime";

    explicit GameplayController(GameContext& context);

    // Raised by SkipLevel.
    engine::CallbackList<> OnLevelSkipped;

    // The camera rig and the level list and builder; set by the scene builder.
    CameraController* cameraController = nullptr;
    SpawnLevelController* spawnLevelController = nullptr;
    // The stitch pool, the chain and the knit grid; set by the scene builder.
    KnitPool* knitPool = nullptr;
    // Where the won and lost pulses go: the haptic gate, set by the scene builder (unset: none).
    std::function<void(platform::HapticPulse)> haptic;
    RollerManager* rollerManager = nullptr;
    KnitPlacementManager* knitPlacementManager = nullptr;

    // True while a level is in play and no blocking animation runs.
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }

    // Builds the level at the current index: start camera cut, then the build, then LoadLevel.
    void NextLevel() override;
    // Readies the built level: resets the chain (roller manager), the knit grid's parent, lays
    // the start stitches (knit grid), then raises LevelLoaded for every other component.
    void LoadLevel();
    // Starts the level: IsActive, GameplayStarted, game-started analytics, level clock.
    void StartGameplay() override;
    // Finishes the level once (only while IsActive): analytics, on success the level number,
    // time and design events; after `delay` game seconds onFinished, GameplayFinished and a
    // haptic pulse.
    void FinishGameplay(bool success, float delay, std::function<void()> onFinished = {}) override;
    // Passes the level over (no analytics, no time) and raises OnLevelSkipped.
    void SkipLevel() override;
    // Rebuilds the level.
    void RestartLevel();
    // One level back (index only) and announces a won level at once.
    void PrevLevel();
    // Stores `value` as the level number, recomputes the index and finishes the level as won.
    void GotoLevel(int value);
    // Sets IsActive (the puzzle parts' lock).
    void IsActiveState(bool state);
    // A stitch from the pool placed at world position pos (null without a pool or a spare).
    Knit* GetKnitFromPool(const glm::vec3& pos);
    // The stitch's default material back on, then back into the pool with its transform reset.
    void SendToKnitPool(Knit* knit);

    // Accumulated play time of won levels, seconds.
    float TotalTime() const { return _totalTime; }

    // Lifecycle: Awake loads the total time and connects ReadyForFirstLevel.
    void Awake() override;

private:
    void Haptic(bool success);

    GameContext& _context;
    bool _isActive = false;
    double _levelTime = 0.0;
    float _totalTime = 0.0f;
};

} // namespace sk
