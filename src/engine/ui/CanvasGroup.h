#pragma once

#include "engine/core/Component.h"

namespace sk::engine {

// Fades and locks a whole UI sub-tree: alpha multiplies down the tree, and
// interactable and blocksRaycasts turn off for every element below when cleared.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;    // selectables below respond to the pointer
    bool blocksRaycasts = true;  // elements below can be hit by the pointer
    bool ignoreParentGroups = false;  // start afresh instead of multiplying the groups above
};

} // namespace sk::engine
