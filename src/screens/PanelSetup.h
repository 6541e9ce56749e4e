#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <utility>

namespace sk {

// Adds panel T to object with the canvas group its show and hide hooks use (made when the
// object has none). For the scene builders.
template <class T, class... A>
T& AddPanelOn(engine::GameObject& object, A&&... args) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    if (!group) group = &object.AddComponent<engine::CanvasGroup>();
    T& panel = object.AddComponent<T>(std::forward<A>(args)...);
    panel.SetCanvasGroup(group);
    return panel;
}

} // namespace sk
