#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/vec4.hpp>

#include <cstdint>

namespace sk::engine {
class Image;
}

namespace sk {

// Sweeps a bright band across its image with the UI shader's shine effect. The sweep's
// place runs from 0 (before the image) to 1 (past it) once per 1 / shineSpeed seconds.
class ShineEffect : public engine::Component {
public:
    enum class ShineAnimationType : std::int32_t { OnEnableSingle = 0, OnEnableLoop = 1, Manual = 2 };

    // Band width as a fraction of the sweep, brightness added at its centre, sweeps per second.
    float shineWidth = 0.1f;
    glm::vec4 shineColor{1.0f};  // kept for authoring; the shader's band is white
    float shinePower = 0.5f;
    float shineSpeed = 1.0f;
    ShineAnimationType shineAnimationType = ShineAnimationType::OnEnableSingle;
    engine::Ease ease = engine::Ease::Linear;

    // Starts a sweep (the only way with Manual); isLoop repeats it forever.
    void PlayShine(bool isLoop);
    // The sweep's current place, 0 to 1.
    float ShineLocation() const { return _shineLocation; }
    // Whether a sweep is running.
    bool IsSweeping() const { return _shineTween.IsActive(); }

    // Lifecycle: Awake takes the image; Start gives it the effect; enabling (re)starts the
    // sweep by type; disabling resets a single sweep; destruction stops it. LateUpdate
    // places the band on screen.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void ResetSweep();

    engine::Image* _material = nullptr;
    float _shineLocation = 0.0f;
    bool _started = false;
    engine::Tween _shineTween;
};

} // namespace sk
