/*
 * Finds or adds the RectTransform the element draws into, and marks the UI layout changed whenever
 * the element is enabled or disabled, since its layout sizes count only while it is enabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sk::engine {

void Graphic::Awake() {
    _rect = GetComponent<RectTransform>();
    if (!_rect) _rect = &gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::Rect() const {
    return _rect ? *_rect : *GetComponent<RectTransform>();
}

void Graphic::OnEnable() { MarkUiChanged(*this, UiChange::Layout); }

void Graphic::OnDisable() { MarkUiChanged(*this, UiChange::Layout); }

bool Graphic::HitTest(glm::vec2 localPoint) const { return Rect().Rect().Contains(localPoint); }

UiRect Graphic::DrawBounds() const { return Rect().Rect(); }

} // namespace sk::engine
