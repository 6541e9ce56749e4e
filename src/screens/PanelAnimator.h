#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace sk::engine {
class Transform;
}

namespace sk {

// Pops a panel's elements in one after another: each grows from nothing to its own scale.
class PanelAnimator : public engine::Component {
public:
    float individualAnimationDuration = 0.4f;
    float delayBetweenAnimations = 0.2f;
    // Collect the panel's direct children with an image or a text at the first pop-in.
    bool autoSelectAnimatedObjects = true;
    // The elements in pop-in order (authored, or collected).
    std::vector<engine::Transform*> animatedTransforms;

    // Raised when a pop-in has finished, after its onComplete.
    engine::CallbackList<> OnAnimationFinished;

    // Pops every element in (the last one takes 1.5 times as long) and calls onComplete
    // (may be empty) after duration + delay x count seconds of game time.
    void AnimatePanelOpen(std::function<void()> onComplete);

private:
    void SetTransforms();

    std::vector<glm::vec3> _animatedTransformOriginalScales;
    bool _didSetTransforms = false;
};

} // namespace sk
