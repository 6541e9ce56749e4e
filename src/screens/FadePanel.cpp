/*
 * Plays a covering transition with tweens. PlayFadeAnimation turns the canvas on, closes the
 * chosen look, reports the covered screen and opens again; PlayOpening places the look already
 * closed and runs the opening part alone. Each completed transition ends in Finish, which reports
 * and then turns the canvas off. Resolve must have supplied the doors and images before either is
 * played. Callbacks are captured by value, because the tweens outlive the call that started them.
 */
#include "screens/FadePanel.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <glm/vec2.hpp>

namespace sk {

namespace {

// Also drives y to 0. The lambdas hold a bare pointer, so the rect must live as long as the tween.
engine::Tween MoveX(engine::TweenManager& tweens, engine::RectTransform& rect, float x, float duration) {
    engine::RectTransform* target = &rect;
    return tweens.To<glm::vec2>([target] { return target->AnchoredPosition(); },
                                [target](glm::vec2 p) { target->SetAnchoredPosition(p); }, glm::vec2(x, 0.0f),
                                duration);
}

// The starting alpha is read here, at the call, so a caller must set the image's alpha before
// creating the tween.
engine::Tween Alpha(engine::TweenManager& tweens, engine::Image& image, float to, float duration) {
    engine::Image* target = &image;
    return tweens.Float(image.color->a, to, duration, [target](float a) { target->SetAlpha(a); });
}

engine::Tween Scale(engine::TweenManager& tweens, engine::Transform& t, float to, float duration) {
    engine::Transform* target = &t;
    return tweens.To<glm::vec3>([target] { return target->LocalScale(); },
                                [target](glm::vec3 s) { target->SetLocalScale(s); }, glm::vec3(to), duration);
}

} // namespace

void FadePanel::Resolve(const engine::UiLayoutTree& layout) {
    left = layout.Require<engine::RectTransform>("FadePanel.left");
    right = layout.Require<engine::RectTransform>("FadePanel.right");
    fullImage = layout.Require<engine::Image>("FadePanel.fullImage");
    growImage = layout.Require<engine::Image>("FadePanel.growImage");
}

FadePanel& FadePanel::AddTo(const engine::UiLayoutTree& layout, int fadeType, float fadeDuration, const Motion& motion) {
    FadePanel& fade = layout.Root()->gameObject().AddComponent<FadePanel>();
    fade.Resolve(layout);
    // The number is cast unchecked, so it has to be 0, 1 or 2; a 3 would match no case in the
    // switches.
    fade.fadeType = static_cast<FadeType>(fadeType);
    fade.fadeDuration = fadeDuration;
    fade.motion = motion;
    return fade;
}

void FadePanel::Awake() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    SetCanvas(false);
}

void FadePanel::SetCanvas(bool open) {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = open ? 1.0f : 0.0f;
    _canvasGroup->blocksRaycasts = open;
}

// The callback runs while the cover still blocks touches; they are let through once it has
// returned.
void FadePanel::Finish(const std::function<void()>& onFinish) {
    if (onFinish) onFinish();
    SetCanvas(false);
}

void FadePanel::PlayFadeAnimation(std::function<void()> onClosedCallback, std::function<void()> onFinishCallBack) {
    SetCanvas(true);
    engine::TweenManager& t = tweens();
    switch (fadeType) {
    case FadeType::VerticalFade: {
        if (!fullImage) return;
        fullImage->gameObject().SetActive(true);
        fullImage->SetAlpha(0.0f);
        // With a fadeDuration of 0.5 the screen is covered at 0.5 s, and FadeOut ends at about 1.0
        // s.
        Alpha(t, *fullImage, 1.0f, fadeDuration)
            .OnComplete([this, onClosedCallback, onFinishCallBack] {
                if (onClosedCallback) onClosedCallback();
                FadeOut(onFinishCallBack);
            })
            .SetLink(&gameObject());
        return;
    }
    case FadeType::HorizontalFade: {
        if (!left || !right) return;
        left->SetAnchoredPosition({-motion.doorOpenX, 0.0f});
        right->SetAnchoredPosition({motion.doorOpenX, 0.0f});
        // Join runs the right door together with the left one. The closed callback sits before the
        // interval, so the swap happens at the start of the hold. With the default motion that is
        // at 0.25 s, the doors part at 0.40 s and the finish comes at 0.65 s.
        t.Sequence()
            .Append(MoveX(t, *left, 0.0f, motion.doorMoveTime))
            .Join(MoveX(t, *right, 0.0f, motion.doorMoveTime))
            .AppendCallback([onClosedCallback] {
                if (onClosedCallback) onClosedCallback();
            })
            .AppendInterval(motion.doorHoldTime)
            .Append(MoveX(t, *left, -motion.doorOpenX, motion.doorMoveTime))
            .Join(MoveX(t, *right, motion.doorOpenX, motion.doorMoveTime))
            .OnComplete([this, onFinishCallBack] { Finish(onFinishCallBack); })
            .SetLink(&gameObject());
        return;
    }
    case FadeType::Grow: {
        if (!growImage) return;
        // Growing and shrinking take half each: 0.25 s and 0.25 s for a fadeDuration of 0.5.
        const float d = fadeDuration * 0.5f;
        engine::Transform& image = growImage->transform();
        image.SetLocalScale(glm::vec3(0.0f));
        Scale(t, image, motion.growScale, d)
            .SetEase(engine::Ease::OutCirc)
            .OnComplete([this, onClosedCallback, onFinishCallBack] {
                if (onClosedCallback) onClosedCallback();
                // The delay of one frame's time keeps the image at full size briefly after the
                // callback has changed what lies beneath.
                Shrink(time().deltaTime, onFinishCallBack);
            })
            .SetLink(&gameObject());
        return;
    }
    }
    // Any other look: the cover stays up and blocking, and no callback comes.
}

// Each look is first set to its closed state, because the opening tweens start from whatever the
// objects show now.
void FadePanel::PlayOpening(std::function<void()> onFinishCallBack) {
    SetCanvas(true);
    switch (fadeType) {
    case FadeType::VerticalFade:
        if (!fullImage) return;
        fullImage->gameObject().SetActive(true);
        fullImage->SetAlpha(1.0f);
        FadeOut(std::move(onFinishCallBack));
        return;
    case FadeType::HorizontalFade:
        if (!left || !right) return;
        left->SetAnchoredPosition({0.0f, 0.0f});
        right->SetAnchoredPosition({0.0f, 0.0f});
        OpenDoors(std::move(onFinishCallBack));
        return;
    case FadeType::Grow:
        if (!growImage) return;
        growImage->transform().SetLocalScale(glm::vec3(motion.growScale));
        // No delay here: nothing is swapped under the cover at this point.
        Shrink(0.0f, std::move(onFinishCallBack));
        return;
    }
}

// Holds before parting, so the default motion takes 0.15 + 0.25 = 0.40 s. Both doors must be
// non-null; PlayOpening checks them.
void FadePanel::OpenDoors(std::function<void()> onFinish) {
    engine::TweenManager& t = tweens();
    t.Sequence()
        .AppendInterval(motion.doorHoldTime)
        .Append(MoveX(t, *left, -motion.doorOpenX, motion.doorMoveTime))
        .Join(MoveX(t, *right, motion.doorOpenX, motion.doorMoveTime))
        .OnComplete([this, onFinish] { Finish(onFinish); })
        .SetLink(&gameObject());
}

// Fades from the image's current alpha, which is 1 when either caller gets here. Both have already
// checked fullImage.
void FadePanel::FadeOut(std::function<void()> onFinish) {
    Alpha(tweens(), *fullImage, 0.0f, fadeDuration)
        .OnComplete([this, onFinish] { Finish(onFinish); })
        .SetLink(&gameObject());
}

// Uses growImage unchecked, since both callers test it first. The delay comes on top of the half
// duration.
void FadePanel::Shrink(float delay, std::function<void()> onFinish) {
    Scale(tweens(), growImage->transform(), 0.0f, fadeDuration * 0.5f)
        .SetDelay(delay)
        .OnComplete([this, onFinish] { Finish(onFinish); })
        .SetLink(&gameObject());
}

} // namespace sk
