#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace sk {

class GameplayController;
struct LevelData;
class SpawnLevelController;

// Sits on the node that carries the cameras: puts it at the level's start height when a
// level loads, and glides it down to the next authored height once no remaining spool can
// be seen. Followers (DownWardsMover) repeat every move through the event hub.
class CameraMover : public engine::Component {
public:
    // Authored values (data/config/knit.json, "camera").
    struct Settings {
        float moveDownSpeed = 7.5f;  // world units per second
        engine::AnimationCurve moveDownAC = engine::AnimationCurve::EaseInOut();
    };

    CameraMover() = default;
    explicit CameraMover(Settings settings) : _settings(std::move(settings)) {}

    // The height the camera is at or gliding to.
    float currentHeight = 0.0f;

    // Set by the scene builder: the lock holder (IsActive, IsActiveState) and the level list
    // (the record in play, GetLevelSpawnData). The stands' visibility comes from the scene's
    // roller manager.
    GameplayController* gameplayController = nullptr;
    SpawnLevelController* spawnLevelController = nullptr;

    // Joins the scene's context, caches the transform, connects LevelLoaded (LoadEvents).
    void Awake() override;
    void OnDestroy() override;
    // Connects SetCameraHeight to LevelLoaded (once).
    void LoadEvents();

    // LevelLoaded: a running glide ends where it is; cursor to 0, the camera at entry 0 at
    // once, followers shifted by as much.
    void SetCameraHeight();
    // After a stand left the stand list: glides down one entry when the level has several
    // floors, play is active and no remaining spool can be seen. Past the last entry the
    // camera stays and play is marked active again.
    void CheckCameraOffset();
    // End of a glide: play is active again, then the call left by AfterGlide runs.
    void CameraMovementHasEndedEvents();

    // A glide is under way.
    bool IsGliding() const { return _glide.IsActive(); }
    // A descent can still come: a tall level with a further entry at another height.
    bool HasFurtherDescent() const;
    // Runs `call` once, when the running or the next glide ends; a level load drops it.
    void AfterGlide(std::function<void()> call) { _afterGlide = std::move(call); }

    const Settings& GetSettings() const { return _settings; }
    // The running glide (inactive handle when none).
    engine::Tween GetGlide() const { return _glide; }

private:
    LevelData* Level() const;
    void SetActive(bool state);

    Settings _settings;
    engine::Transform* _transform = nullptr;
    bool _loadedConnected = false;
    engine::Tween _glide;
    std::function<void()> _afterGlide;
};

} // namespace sk
