/*
 * Staggers scale tweens over a list of transforms and reports the end through one delayed call.
 * The first AnimatePanelOpen gathers the list and its original scales, and later calls reuse both.
 */
#include "screens/PanelAnimator.h"

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sk {

void PanelAnimator::SetTransforms() {
    if (autoSelectAnimatedObjects) {
        animatedTransforms.clear();
        for (int i = 0; i < transform().childCount(); ++i) {
            engine::Transform* child = transform().GetChild(i);
            const engine::GameObject& object = child->gameObject();
            if (object.GetComponent<engine::Image>() || object.GetComponent<engine::Text>())
                animatedTransforms.push_back(child);
        }
    }
    // Index i here matches index i in animatedTransforms. The scales must be read before the first
    // pop-in sets them to zero, so this runs once.
    for (engine::Transform* t : animatedTransforms) _animatedTransformOriginalScales.push_back(t->LocalScale());
    _didSetTransforms = true;
}

void PanelAnimator::AnimatePanelOpen(std::function<void()> onComplete) {
    if (!_didSetTransforms) SetTransforms();
    const float d = individualAnimationDuration;
    const float g = delayBetweenAnimations;
    const std::size_t n = animatedTransforms.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform& t = *animatedTransforms[i];
        t.SetLocalScale(glm::vec3(0.0f));
        const float duration = i + 1 == n ? d * 1.5f : d;
        engine::Scale(tweens(), t, _animatedTransformOriginalScales[i], duration)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(i) * g);
    }
    // Timed by sum, not by the last tween. With 0.4, 0.2 and three elements, the last starts at
    // 0.4, runs 0.6 and ends at 1.0, as does 0.4 + 0.2 * 3.
    tweens()
        .DelayedCall(d + g * static_cast<float>(n),
                     [this, onComplete = std::move(onComplete)] {
                         if (onComplete) onComplete();
                         OnAnimationFinished.Raise();
                     })
        .SetLink(&gameObject());
}

} // namespace sk
