#include "screens/ShineEffect.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sk {

namespace {
// Slope of the band (framebuffer pixels of x per pixel of y): a diagonal sweep.
constexpr float kSlope = 1.0f;
}

void ShineEffect::Awake() { _material = GetComponent<engine::Image>(); }

void ShineEffect::Start() {
    if (!_material) return;
    _material->effect = engine::UiEffects::Shine;
    LateUpdate();
}

void ShineEffect::OnEnable() {
    if (_started) ResetSweep();
    if (shineAnimationType == ShineAnimationType::OnEnableSingle) PlayShine(false);
    else if (shineAnimationType == ShineAnimationType::OnEnableLoop) PlayShine(true);
}

void ShineEffect::OnDisable() {
    // An endless sweep keeps running until the next enabling restarts it.
    if (shineAnimationType == ShineAnimationType::OnEnableSingle && _started) ResetSweep();
}

void ShineEffect::OnDestroy() { _shineTween.Kill(); }

void ShineEffect::ResetSweep() {
    _shineTween.Kill();
    _shineLocation = 0.0f;
}

void ShineEffect::PlayShine(bool isLoop) {
    const float duration = shineSpeed > 0.0f ? 1.0f / shineSpeed : 1.0f;
    _shineTween = tweens()
                      .Float(0.0f, 1.0f, duration, [this](float v) { _shineLocation = v; })
                      .SetEase(ease)
                      .SetLoops(isLoop ? -1 : 1)
                      .SetLink(&gameObject());
    _started = true;
}

void ShineEffect::LateUpdate() {
    if (!_material) return;
    // The sweep runs along x + y * slope in top-left framebuffer pixels, from one band
    // width before the image's first corner to one past its last.
    const engine::UiRect bounds = _material->Rect().ScreenBounds();
    const float screenHeight = static_cast<float>(input().ScreenHeight());
    const float first = bounds.min.x + (screenHeight - bounds.Max().y) * kSlope;
    const float last = bounds.Max().x + (screenHeight - bounds.min.y) * kSlope;
    const float width = (last - first) * shineWidth;
    const float centre = first - width + (last - first + 2.0f * width) * _shineLocation;
    _material->effectParams = {centre, width, shinePower, kSlope};
}

} // namespace sk
