#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiSetting.h"

namespace sk::engine {

// Fades and locks a whole UI sub-tree: alpha multiplies down the tree, and
// interactable and blocksRaycasts turn off for every element below when cleared.
class CanvasGroup : public Component {
public:
    UiSetting<float, UiChange::Draw> alpha{this, 1.0f};
    bool interactable = true;    // selectables below respond to the pointer (not drawn)
    bool blocksRaycasts = true;  // elements below can be hit by the pointer (not drawn)
    // Start afresh instead of multiplying the groups above.
    UiSetting<bool, UiChange::Draw> ignoreParentGroups{this, false};

    void OnEnable() override { MarkUiChanged(*this, UiChange::Draw); }
    void OnDisable() override { MarkUiChanged(*this, UiChange::Draw); }
};

} // namespace sk::engine
