/*
 * Runs the pop as a small state machine: StartAnimation records the starting scale and enables the
 * component, and Update advances the clock until the total time is reached, then disables it
 * again.
 */
#include "puzzle/KnitAnimation.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace sk {

void KnitAnimation::Awake()
{
    _transform = &transform();
    SetEnabled(false);
}

void KnitAnimation::StartAnimation()
{
    _elapsed = 0.0f;
    _startScale = _transform->LocalScale().x;
    SetEnabled(true);
}

void KnitAnimation::Update()
{
    const float grow = std::max(_settings.animationTime, 0.0f);
    const float shrink = std::max(_settings.moveBackTime, 0.0f);
    const float total = grow + shrink;
    _elapsed += time().deltaTime;
    // Also catches a total of zero before it is used as a divisor, and lands on exactly 1.
    if (total <= 0.0f || _elapsed >= total) {
        _transform->SetLocalScale(glm::vec3(1.0f));
        SetEnabled(false);
        return;
    }
    // The curve eases the whole timeline; each half is a straight scale change.
    const float t = std::clamp(_settings.animationCurve.Evaluate(_elapsed / total), 0.0f, 1.0f) * total;
    // With the default settings, a start scale of 1 and 0.14 s elapsed, t is 0.14, halfway through
    // the shrink, giving 1.175.
    const float scale = t < grow ? _startScale + (_settings.scaleMultiplier - _startScale) * (t / grow)
                                 : _settings.scaleMultiplier + (1.0f - _settings.scaleMultiplier) * ((t - grow) / shrink);
    _transform->SetLocalScale(glm::vec3(scale));
}

} // namespace sk
