/*
 * Runs a timing round in slow motion. StartWidget slows the game and swings the pointer, OnTouch
 * freezes it and raises the grade, and a delayed call restores the speed and hides the widget.
 * Because the time scale belongs to the whole game, _slowed records that this widget changed it
 * and still has to put it back. Tweens on game time have their durations multiplied by the current
 * scale.
 */
#include "util/AccuracyWidget.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace sk {

namespace {

void SetAngle(engine::Transform& t, float degrees) { t.SetLocalEulerAngles({0.0f, 0.0f, degrees}); }

} // namespace

void AccuracyWidget::Start() {
    if (pivot) SetAngle(*pivot, rotationRange.x);
    if (parent) parent->SetActive(false);
}

void AccuracyWidget::StartWidget() {
    if (parent) parent->SetActive(true);
    _isActive = true;
    if (shine) shine->SetAlpha(0.0f);
    if (pivot) SetAngle(*pivot, rotationRange.x);
    scene().SetTimeScale(widgetTimeScale);
    _slowed = true;
    if (!pivot) return;
    _rotateTween.Kill();
    engine::Transform* pointer = pivot;
    // Runs on game time: the duration is scaled so that one swing takes `duration` real seconds.
    _rotateTween = tweens()
                       .Float(rotationRange.x, rotationRange.y, duration * time().timeScale,
                              [pointer](float angle) { SetAngle(*pointer, angle); })
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetLink(&gameObject());
}

void AccuracyWidget::StopWidget() {
    _rotateTween.Kill();
    _isActive = false;
    tweens()
        .DelayedCall(
            1.0f,
            [this] {
                scene().SetTimeScale(1.0f);
                _slowed = false;
                if (parent) parent->SetActive(false);
            },
            true)
        .SetLink(&gameObject());
}

void AccuracyWidget::OnDestroy() {
    // The delayed restore is linked to this object and ends with it, so the speed is reset here.
    if (_slowed) scene().SetTimeScale(1.0f);
}

void AccuracyWidget::OnTouch(const glm::vec3&, float) {
    if (!_isActive) return;
    // Stopping first holds the pointer still for grading and clears _isActive, so further taps are
    // ignored until the next StartWidget.
    StopWidget();
    OnWidgetStop.Raise(GetResult());
}

float AccuracyWidget::Deviation() const {
    if (!pivot) return 0.0f;
    // fmod keeps the sign, so negative angles are wrapped before folding: -50 becomes 310, then
    // 360 - 310 = 50.
    float a = std::fmod(pivot->LocalEulerAngles().z, 360.0f);
    if (a < 0.0f) a += 360.0f;
    a = a > 180.0f ? 360.0f - a : a;
    // To a thousandth of a degree, so that a band's edge read back from the rotation grades
    // as the edge it was set to.
    return std::round(a * 1000.0f) / 1000.0f;
}

int AccuracyWidget::GetResult() {
    const float a = Deviation();
    // The limits belong to the better grade: exactly 40 gives 2 and exactly 15 gives 3.
    if (a > 40.0f) return 1;
    if (a > 15.0f) return 2;
    if (wellDoneAnim) {
        wellDoneAnim->SetEnabled(true);
        wellDoneAnim->Play("Welldone");
    }
    if (isPerfectShineActive) FlashShine();
    return 3;
}

void AccuracyWidget::FlashShine() {
    if (!shine) return;
    engine::Image* image = shine;
    const auto alpha = [image] { return image->color->a; };
    const auto setAlpha = [image](float a) { image->SetAlpha(a); };
    // After a tap the game is still slowed, so the steps are shortened to match: 0.25 * 0.01 =
    // 0.0025 game seconds.
    const float scale = time().timeScale;
    _shineSequence.Kill();
    _shineSequence = tweens()
                         .Sequence()
                         .Append(tweens().To<float>(alpha, setAlpha, 1.0f, 0.25f * scale))
                         .Append(tweens().To<float>(alpha, setAlpha, 0.7f, 0.2f * scale).SetLoops(4, engine::LoopType::Yoyo))
                         .SetLink(&gameObject());
}

} // namespace sk
