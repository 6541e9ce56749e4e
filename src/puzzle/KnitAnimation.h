#pragma once

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace sk {

// The pop of a freshly placed stitch: scale up to _scaleMultiplier, then back to 1, as one
// timeline eased by _animationCurve. The timeline runs in this component's Update on game
// time (no tween objects, so thousands of pops allocate nothing); the component is enabled
// only while a pop runs.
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

    // Caches the transform; idle (disabled) until a pop starts.
    void Awake() override;
    // Advances the running pop.
    void Update() override;
    // Plays the pop from the stitch's current scale; a pop still running is replaced.
    void StartAnimation();
    // Whether a pop is running.
    bool IsPlaying() const { return Enabled(); }

    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
    engine::Transform* _transform = nullptr;
    float _elapsed = 0.0f;
    float _startScale = 1.0f;
};

} // namespace sk
