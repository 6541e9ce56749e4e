#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace sk::engine {
class AnimationCurve;
}

namespace sk {

// Keeps its object in place on screen while the camera moves: repeats the camera's start
// shift at level load and every glide of a descent.
class DownWardsMover : public engine::Component {
public:
    // Caches the transform and connects both listeners.
    void Awake() override;

    // SetCameraHeightAtStartEvent: ends a running glide where it is, then the object's world
    // height drops by difference at once.
    void SetCameraHeigthAtStartEvents(float difference);
    // CameraMoveEvent: glides the world height down by distance in moveTime seconds.
    void MoveDownWards(float distance, float moveTime, const engine::AnimationCurve& moveAC);

private:
    engine::Transform* _transform = nullptr;
    engine::Tween _glide;  // the running follow glide (inactive handle when none)
};

} // namespace sk
