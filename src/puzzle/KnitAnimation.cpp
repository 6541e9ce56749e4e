#include "puzzle/KnitAnimation.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace sk {

void KnitAnimation::Awake() { _transform = &transform(); }

void KnitAnimation::StartAnimation()
{
    engine::TweenManager& manager = tweens();
    manager.Kill(_transform);
    manager.Sequence()
        .Append(engine::Scale(manager, *_transform, _settings.scaleMultiplier, _settings.animationTime))
        .Append(engine::Scale(manager, *_transform, 1.0f, _settings.moveBackTime))
        .SetEase(_settings.animationCurve)
        .SetTarget(_transform)
        .SetLink(&gameObject());
}

} // namespace sk
