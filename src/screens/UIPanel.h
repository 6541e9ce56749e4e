#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

#include <cstdint>

namespace sk::engine {
class CanvasGroup;
class RectTransform;
}

namespace sk {

// Base of every screen: a shown flag, show and hide steps with overridable hooks, the
// events announcing them, and a horizontal slide used by the bottom menu.
class UIPanel : public engine::Component {
public:
    // Direction of a slide; values outside these keep the panel in place.
    enum class UIMoveDirection : std::int32_t { LeftIn = 0, RightIn = 1, LeftOut = 2, RightOut = 3 };

    // Place from left to right among the bottom menu's panels.
    std::int32_t order = 0;
    // Seconds a slide takes.
    float moveDuration = 0.25f;

    // Raised at the end of every show step and every hide step.
    engine::CallbackList<> OnPanelShown;
    engine::CallbackList<> OnPanelHidden;

    // The canvas group of the panel's own object (looked up on first use when not set).
    engine::CanvasGroup* CanvasGroup();
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }

    // True between a show step and the next hide step.
    bool IsShown() const { return _isShown; }

    // Show step: IsShown, the show hook, OnPanelShown.
    void ShowPanel();
    // Hide step: IsShown cleared, the hide hook with `faded`, OnPanelHidden.
    void HidePanel(bool faded);
    // Slides the panel's anchored x over moveDuration; does not show or hide it.
    void MovePanel(UIMoveDirection direction);

protected:
    // Hide hook: canvas group locked, then the object deactivated. Overrides call this first.
    virtual void OnHidePanel(bool faded);
    // Show hook: the object activated, then the canvas group unlocked. Overrides call this first.
    virtual void OnShowPanel();

private:
    engine::CanvasGroup* _canvasGroup = nullptr;
    bool _isShown = false;
};

} // namespace sk
