#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace sk::engine {
class Button;
class Image;
class LayoutElement;
class RectTransform;
class Text;
}

namespace sk {

// One tab of the bottom bar: selected, it widens, lifts its icon and shows its caption;
// deselected, it shrinks back to the width it had when created.
class BottomMenuButton : public engine::Component {
public:
    // Authored references; set before Awake.
    engine::Button* button = nullptr;
    engine::LayoutElement* mask = nullptr;
    engine::LayoutElement* layoutElement = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::Text* infoText = nullptr;
    engine::Image* icon = nullptr;
    // Local y of the icon when the tab is selected.
    float iconLift = 100.0f;
    // Width when selected and seconds of the select and deselect animations.
    float preferredWidth = 300.0f;
    float transitionDuration = 0.15f;

    // Animated select and deselect; each restarts only its own kind.
    void Show();
    void Hide();
    // The same at once.
    void ShowStatic();
    void HideStatic();

    // Width when not selected.
    float StartWidth() const { return _startWidth; }
    // The preferred width now.
    float CurrentWidth() const;

    // Lifecycle: Awake takes the start width from the tab's rectangle.
    void Awake() override;

private:
    engine::Tween Animate(float width, float iconY, float captionScale);
    void Apply(float width, float iconY, float captionScale);

    float _startWidth = 0.0f;
    engine::Tween _showTween;
    engine::Tween _hideTween;
};

} // namespace sk
