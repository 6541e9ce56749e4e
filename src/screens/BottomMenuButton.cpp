/*
 * Switches a tab between its selected and deselected look by changing three values together:
 * width, icon height and caption scale. Animated and immediate changes both end in Apply, so they
 * reach the same end state.
 */
#include "screens/BottomMenuButton.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/common.hpp>

namespace sk {

void BottomMenuButton::Awake() {
    // Must run while the rectangle still has its unselected width, since Hide and HideStatic
    // return to this value.
    if (rectTransform) _startWidth = rectTransform->Rect().size.x;
}

float BottomMenuButton::CurrentWidth() const { return layoutElement ? layoutElement->preferredWidth : 0.0f; }

void BottomMenuButton::Apply(float width, float iconY, float captionScale) {
    if (layoutElement) layoutElement->preferredWidth = width;
    if (mask) mask->preferredWidth = width;
    if (icon) {
        // Only y is replaced; x and z keep what the layout gave them.
        glm::vec3 p = icon->transform().LocalPosition();
        p.y = iconY;
        icon->transform().SetLocalPosition(p);
    }
    if (infoText) infoText->transform().SetLocalScale(glm::vec3(captionScale));
}

engine::Tween BottomMenuButton::Animate(float width, float iconY, float captionScale) {
    // Starts from the current values, so an animation begun halfway through another does not jump.
    // From width 200 to 300, t = 0.5 gives 250.
    const float fromWidth = CurrentWidth();
    const float fromY = icon ? icon->transform().LocalPosition().y : 0.0f;
    const float fromScale = infoText ? infoText->transform().LocalScale().x : 0.0f;
    return tweens()
        .Float(0.0f, 1.0f, transitionDuration,
               [=, this](float t) {
                   Apply(glm::mix(fromWidth, width, t), glm::mix(fromY, iconY, t), glm::mix(fromScale, captionScale, t));
               })
        .SetLink(&gameObject());
}

void BottomMenuButton::Show() {
    _showTween.Kill();
    _showTween = Animate(preferredWidth, iconLift, 1.0f);
}

void BottomMenuButton::Hide() {
    _hideTween.Kill();
    _hideTween = Animate(_startWidth, 0.0f, 0.0f);
}

void BottomMenuButton::ShowStatic() { Apply(preferredWidth, iconLift, 1.0f); }

void BottomMenuButton::HideStatic() { Apply(_startWidth, 0.0f, 0.0f); }

} // namespace sk
