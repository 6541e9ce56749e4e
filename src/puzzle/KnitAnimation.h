#pragma once

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace sk {

// The pop of a freshly placed stitch: scale up to _scaleMultiplier, then back to 1, as one
// timeline eased by _animationCurve.
class KnitAnimation : public engine::Component {
public:
    // Authored values of the stitch template (data/config/knit.json, "stitch").
    struct Settings {
        float animationTime = 0.08f;   // seconds to grow
        float scaleMultiplier = 1.35f; // uniform size at the top of the pop
        engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear();
        float moveBackTime = 0.12f;    // seconds to shrink back to 1
    };

    KnitAnimation() = default;
    explicit KnitAnimation(Settings settings) : _settings(std::move(settings)) {}

    // Caches the transform.
    void Awake() override;
    // Plays the pop from the stitch's current scale; a pop still running is replaced.
    void StartAnimation();

    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
    engine::Transform* _transform = nullptr;
};

} // namespace sk
