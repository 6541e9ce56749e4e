/*
 * Builds transform tweens by handing TweenManager a getter and a setter that read and write one
 * property of the Transform. The lambdas hold a raw pointer, so a tween must not run after its
 * transform is gone. Each result passes through Own, whose link lets KillLinked end the tween
 * together with the GameObject. The getter is called when the manager captures the start value or
 * when From() is used, not while the tween is being built.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sk::engine {

namespace {

// The target is the transform but the link is its GameObject, so Kill and IsTweening are asked
// with the former and KillLinked with the latter.
Tween Own(Tween tween, Transform& transform) {
    return tween.SetTarget(&transform).SetLink(&transform.gameObject());
}

// Degrees in (-180, 180].
glm::vec3 Signed(const glm::vec3& degrees) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign of its input and leaves a value strictly between -360 and 360, so
        // one correction by a full turn is enough: 270 becomes -90, -270 becomes 90, and -180
        // becomes 180.
        float a = std::fmod(degrees[i], 360.0f);
        if (a > 180.0f) {
            a -= 360.0f;
        } else if (a <= -180.0f) {
            a += 360.0f;
        }
        out[i] = a;
    }
    return out;
}

}  // namespace

Tween Move(TweenManager& tweens, Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Own(tweens.To<glm::vec3>([t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, end,
                                    duration),
               transform);
}

Tween LocalMove(TweenManager& tweens, Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Own(tweens.To<glm::vec3>([t] { return t->LocalPosition(); },
                                    [t](glm::vec3 v) { t->SetLocalPosition(v); }, end, duration),
               transform);
}

Tween MoveY(TweenManager& tweens, Transform& transform, float endY, float duration) {
    Transform* t = &transform;
    return Own(tweens.To<float>([t] { return t->Position().y; },
                                [t](float y) {
                                    // The position is read afresh on each update and only y is
                                    // replaced, so x and z stay free for other code or another
                                    // tween to move meanwhile.
                                    glm::vec3 p = t->Position();
                                    p.y = y;
                                    t->SetPosition(p);
                                },
                                endY, duration),
               transform);
}

Tween LocalMoveX(TweenManager& tweens, Transform& transform, float endX, float duration) {
    Transform* t = &transform;
    return Own(tweens.To<float>([t] { return t->LocalPosition().x; },
                                [t](float x) {
                                    // Works on the local position as a whole vector, so a
                                    // LocalMoveY on the same transform can run alongside: each
                                    // keeps the axis that the other last wrote.
                                    glm::vec3 p = t->LocalPosition();
                                    p.x = x;
                                    t->SetLocalPosition(p);
                                },
                                endX, duration),
               transform);
}

Tween LocalMoveY(TweenManager& tweens, Transform& transform, float endY, float duration) {
    Transform* t = &transform;
    return Own(tweens.To<float>([t] { return t->LocalPosition().y; },
                                [t](float y) {
                                    glm::vec3 p = t->LocalPosition();
                                    p.y = y;
                                    t->SetLocalPosition(p);
                                },
                                endY, duration),
               transform);
}

Tween Rotate(TweenManager& tweens, Transform& transform, const glm::quat& end, float duration) {
    Transform* t = &transform;
    // The quaternion type selects slerp for the blend and multiplication for relative ends, so
    // with SetRelative the end is the start rotation times the given one.
    return Own(tweens.To<glm::quat>([t] { return t->Rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, end,
                                    duration),
               transform);
}

Tween LocalRotate(TweenManager& tweens, Transform& transform, const glm::quat& end, float duration) {
    Transform* t = &transform;
    return Own(tweens.To<glm::quat>([t] { return t->LocalRotation(); },
                                    [t](glm::quat q) { t->SetLocalRotation(q); }, end, duration),
               transform);
}

Tween RotateEuler(TweenManager& tweens, Transform& transform, const glm::vec3& endDegrees, float duration) {
    Transform* t = &transform;
    // Only the angles read are wrapped; the end is used as written. From a heading of 350, read as
    // -10, an end of 20 turns 30 degrees forward, while an end of 380 makes a full turn more.
    return Own(tweens.To<glm::vec3>([t] { return Signed(t->EulerAngles()); },
                                    [t](glm::vec3 e) { t->SetEulerAngles(e); }, endDegrees, duration),
               transform);
}

Tween LocalRotateEuler(TweenManager& tweens, Transform& transform, const glm::vec3& endDegrees,
                       float duration) {
    Transform* t = &transform;
    // The wrap matters here as well: without it a local angle read as 350 would run backwards
    // through 330 degrees to reach 20.
    return Own(tweens.To<glm::vec3>([t] { return Signed(t->LocalEulerAngles()); },
                                    [t](glm::vec3 e) { t->SetLocalEulerAngles(e); }, endDegrees, duration),
               transform);
}

Tween Scale(TweenManager& tweens, Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Own(tweens.To<glm::vec3>([t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); },
                                    end, duration),
               transform);
}

Tween Scale(TweenManager& tweens, Transform& transform, float end, float duration) {
    // Spreads the one value over all three axes, so a non-uniform scale ends up uniform.
    return Scale(tweens, transform, glm::vec3(end), duration);
}

Tween ShakeRotation(TweenManager& tweens, Transform& transform, float duration, const glm::vec3& strength,
                    int vibrato, float randomness, bool fadeOut) {
    Transform* t = &transform;
    // The offset is multiplied onto the captured rotation, so it turns about the transform's own
    // axes rather than its parent's.
    return Own(tweens.ShakeQuaternion([t] { return t->LocalRotation(); },
                                      [t](glm::quat q) { t->SetLocalRotation(q); }, duration, strength, vibrato,
                                      randomness, fadeOut),
               transform);
}

Tween ShakePosition(TweenManager& tweens, Transform& transform, float duration, const glm::vec3& strength,
                    int vibrato, float randomness, bool fadeOut) {
    Transform* t = &transform;
    // Each update writes the captured start plus an offset, not a change to the current position,
    // so a move of the local position running at the same time is overwritten or overwrites it.
    return Own(tweens.Shake([t] { return t->LocalPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); },
                            duration, strength, vibrato, randomness, fadeOut),
               transform);
}

Tween ShakeScale(TweenManager& tweens, Transform& transform, float duration, const glm::vec3& strength,
                 int vibrato, float randomness, bool fadeOut) {
    Transform* t = &transform;
    return Own(tweens.Shake([t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, duration,
                            strength, vibrato, randomness, fadeOut),
               transform);
}

Tween Path(TweenManager& tweens, Transform& transform, std::vector<glm::vec3> points, float time,
           PathTiming timing) {
    Transform* t = &transform;
    // The points are world positions as given, so the object jumps to the first one. The getter
    // matters only with SetRelative, where the points become offsets from the position at the
    // start.
    return Own(tweens.Path([t] { return t->Position(); }, [t](glm::vec3 p) { t->SetPosition(p); },
                           std::move(points), time, timing),
               transform);
}

}  // namespace sk::engine
