/*
 * Turns two camera events into changes of the object's world height: the start event shifts it at
 * once, and the move event starts an eased tween. Both go through the one _glide handle, and the
 * shift kills the tween first so that it cannot overwrite the new height.
 */
#include "puzzle/DownWardsMover.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game_flow/GameEvents.h"
#include "platform/Log.h"

#include <string>

namespace sk {

void DownWardsMover::Awake()
{
    _transform = &transform();
    Connect<events::SetCameraHeightAtStartEvent>(
        [this](const events::SetCameraHeightAtStartEvent& e) { SetCameraHeigthAtStartEvents(e.difference); });
    Connect<events::CameraMoveEvent>(
        [this](const events::CameraMoveEvent& e) { MoveDownWards(e.difference, e.moveTime, *e.moveAC); });
}

void DownWardsMover::SetCameraHeigthAtStartEvents(float difference)
{
    // The camera's glide ends at a level load; so does this follower's.
    _glide.Kill();
    _glide = {};
    glm::vec3 position = _transform->Position();
    position.y -= difference;
    _transform->SetPosition(position);
    platform::Log::Debug("difference value here " + std::to_string(difference));
}

void DownWardsMover::MoveDownWards(float distance, float moveTime, const engine::AnimationCurve& moveAC)
{
    // The target is measured from the present height, so at y = 5 a distance of 2 glides to 3.
    const float m = _transform->Position().y;
    platform::Log::Debug(std::to_string(m) + " " + std::to_string(distance));
    _glide = engine::MoveY(tweens(), *_transform, m - distance, moveTime).SetEase(moveAC);
}

} // namespace sk
