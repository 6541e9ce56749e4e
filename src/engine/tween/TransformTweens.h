#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/TweenManager.h"

namespace sk::engine {

class Transform;

// Tweens of a Transform. Each targets the transform (Kill(&transform),
// IsTweening(&transform)) and is linked to its GameObject, so destroying the
// object kills them. Start values are read when the tween starts.

// World position / local position.
Tween Move(TweenManager& tweens, Transform& transform, const glm::vec3& end, float duration);
Tween LocalMove(TweenManager& tweens, Transform& transform, const glm::vec3& end, float duration);
// World height only / one local axis only.
Tween MoveY(TweenManager& tweens, Transform& transform, float endY, float duration);
Tween LocalMoveX(TweenManager& tweens, Transform& transform, float endX, float duration);
Tween LocalMoveY(TweenManager& tweens, Transform& transform, float endY, float duration);

// World / local rotation along the shortest arc (slerp).
Tween Rotate(TweenManager& tweens, Transform& transform, const glm::quat& end, float duration);
Tween LocalRotate(TweenManager& tweens, Transform& transform, const glm::quat& end, float duration);
// World / local Euler angles in degrees, interpolated per axis as written: the
// start angles are taken in (-180, 180], so from rest (0, 0, 180) and
// (0, 0, -180) turn the two opposite ways.
Tween RotateEuler(TweenManager& tweens, Transform& transform, const glm::vec3& endDegrees, float duration);
Tween LocalRotateEuler(TweenManager& tweens, Transform& transform, const glm::vec3& endDegrees,
                       float duration);

// Local scale, per axis or uniform.
Tween Scale(TweenManager& tweens, Transform& transform, const glm::vec3& end, float duration);
Tween Scale(TweenManager& tweens, Transform& transform, float end, float duration);

// Shakes of the local rotation (Euler offsets in degrees), local position and
// local scale; see TweenManager::Shake. Each ends exactly where it started.
Tween ShakeRotation(TweenManager& tweens, Transform& transform, float duration, const glm::vec3& strength,
                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(TweenManager& tweens, Transform& transform, float duration, const glm::vec3& strength,
                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(TweenManager& tweens, Transform& transform, float duration, const glm::vec3& strength,
                 int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// World position along a polyline at constant speed (see TweenManager::Path).
Tween Path(TweenManager& tweens, Transform& transform, std::vector<glm::vec3> points, float time,
           PathTiming timing = PathTiming::Duration);

}  // namespace sk::engine
