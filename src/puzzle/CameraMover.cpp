/*
 * Moves the camera node between a level's authored heights. A loaded level snaps it to the first
 * entry; CheckCameraOffset then advances the level's cursor by at most one entry per call and
 * starts a tween. Play is locked while the tween runs, and its completion call unlocks it.
 * currentHeight holds the destination rather than the position, and both kinds of move are
 * announced as events carrying old height minus new.
 */
#include "puzzle/CameraMover.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "levels/SpawnLevelController.h"
#include "platform/Log.h"
#include "puzzle/GameplayController.h"
#include "puzzle/RollerManager.h"

#include <cmath>
#include <string>
#include <utility>

namespace sk {

void CameraMover::Awake()
{
    sceneContext().Set(this);
    _transform = &transform();
    LoadEvents();
}

void CameraMover::OnDestroy()
{
    sceneContext().Clear(this);
}

void CameraMover::LoadEvents()
{
    if (_loadedConnected) return;
    _loadedConnected = true;
    Connect<events::LevelLoaded>([this](const events::LevelLoaded&) { SetCameraHeight(); });
}

void CameraMover::SetCameraHeight()
{
    LevelData* level = Level();
    _afterGlide = nullptr;
    // A level built during a descent (a restart) ends the glide where it is: left running,
    // it would carry the camera back down and unlock play at its end.
    _glide.Kill();
    _glide = {};
    if (!level || level->cameraMoveDataList.empty()) return;
    glm::vec3 position = _transform->Position();
    const float h = position.y;
    level->currentCameraMoveDataIndex = 0;
    const float y0 = level->cameraMoveDataList.front().cameraPosY;
    currentHeight = y0;
    position.y = y0;
    _transform->SetPosition(position);
    platform::Log::Debug(std::to_string(h) + " initial pos here " + std::to_string(y0));
    // A move up is negative here: from 2 to 10 sends -8.
    events().Raise(events::SetCameraHeightAtStartEvent{h - y0});
}

void CameraMover::CheckCameraOffset()
{
    if (!gameplayController || !gameplayController->IsActive()) return;
    LevelData* level = Level();
    if (!level || !level->hasMultiplerFloors) return;
    // Without a roller manager nothing counts as visible and the descent goes ahead.
    if (const RollerManager* manager = Manager<RollerManager>(); manager && manager->CanSeeAnyRollerHolder()) return;

    const auto next = static_cast<size_t>(level->currentCameraMoveDataIndex) + 1;
    // The index is tested for below zero because -1 cast to size_t plus one wraps to 0 and would
    // pass as the first entry.
    if (level->currentCameraMoveDataIndex < 0 || next >= level->cameraMoveDataList.size()) {
        // No entry left: stay where we are, and give play back.
        SetActive(true);
        return;
    }
    level->currentCameraMoveDataIndex = static_cast<std::int32_t>(next);
    const float t = level->cameraMoveDataList[next].cameraPosY;
    // Exact comparison works since currentHeight is copied from such an entry. The cursor has
    // moved on already, so an entry of equal height is used up without a glide.
    if (t == currentHeight) {
        SetActive(true);
        return;
    }
    SetActive(false);
    const float y = _transform->Position().y;
    // Seconds for the remaining distance: 10 down to -5 at 7.5 units per second takes 2. A speed
    // of zero or less gives a duration of 0.
    const float d = _settings.moveDownSpeed > 0.0f ? std::abs(t - y) / _settings.moveDownSpeed : 0.0f;
    currentHeight = t;
    _glide = engine::MoveY(tweens(), *_transform, t, d)
                 .SetEase(_settings.moveDownAC)
                 .OnComplete([this] { CameraMovementHasEndedEvents(); });
    platform::Log::Debug(std::to_string(y) + " " + std::to_string(t) + " move camera here ");
    events().Raise(events::CameraMoveEvent{y - t, d, &_settings.moveDownAC});
}

void CameraMover::CameraMovementHasEndedEvents()
{
    _glide = {};  // the glide is over, though its tween finishes after this call
    SetActive(true);
    // Emptied before it runs, so the call can register another AfterGlide without losing it.
    if (auto call = std::exchange(_afterGlide, nullptr)) call();
}

bool CameraMover::HasFurtherDescent() const
{
    const LevelData* level = Level();
    if (!level || !level->hasMultiplerFloors || level->currentCameraMoveDataIndex < 0) return false;
    const auto next = static_cast<size_t>(level->currentCameraMoveDataIndex) + 1;
    return next < level->cameraMoveDataList.size() && level->cameraMoveDataList[next].cameraPosY != currentHeight;
}

LevelData* CameraMover::Level() const
{
    return spawnLevelController ? &spawnLevelController->GetLevelSpawnData() : nullptr;
}

void CameraMover::SetActive(bool state)
{
    if (gameplayController) gameplayController->IsActiveState(state);
}

} // namespace sk
