/*
 * Runs a panel's show and hide steps, and slides it sideways on request. Each step sets the flag
 * first, then calls the virtual hook, then raises the event, so hooks and listeners already see
 * the new IsShown. Sliding touches neither the flag nor the events.
 */
#include "screens/UIPanel.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace sk {

engine::CanvasGroup* UIPanel::CanvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    return _canvasGroup;
}

void UIPanel::ShowPanel() {
    _isShown = true;
    OnShowPanel();
    OnPanelShown.Raise();
}

void UIPanel::HidePanel(bool faded) {
    _isShown = false;
    OnHidePanel(faded);
    OnPanelHidden.Raise();
}

void UIPanel::OnShowPanel() {
    gameObject().SetActive(true);
    // The canvas group is optional; without one, only the object's active state changes.
    if (engine::CanvasGroup* group = CanvasGroup()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void UIPanel::OnHidePanel(bool) {
    if (engine::CanvasGroup* group = CanvasGroup()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    gameObject().SetActive(false);
}

void UIPanel::MovePanel(UIMoveDirection direction) {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float w = rect->Rect().size.x;
    float from = 0.0f;
    float to = 0.0f;
    switch (direction) {
    // The tweened value is negated when applied: with w = 1080, LeftIn runs it from -1080 to 0, so
    // the anchored x goes from 1080 to 0.
    case UIMoveDirection::LeftIn: from = -w; break;
    case UIMoveDirection::RightIn: from = w; break;
    case UIMoveDirection::LeftOut: to = -w; break;
    case UIMoveDirection::RightOut: to = w; break;
    }
    // Not tracked: a second slide runs alongside the first. Linked, so it dies with the panel.
    tweens()
        .Float(from, to, moveDuration, [rect](float e) { rect->SetAnchoredPosition({-e, 0.0f}); })
        .SetLink(&gameObject());
}

} // namespace sk
