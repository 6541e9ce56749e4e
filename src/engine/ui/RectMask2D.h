#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiSetting.h"

namespace sk::engine {

// Clips the object's children to its rectangle with a scissor; the usual viewport
// of a scroll view. Clipped-away parts of children are not hit by the pointer either.
class RectMask2D : public Component {
public:
    void OnEnable() override { MarkUiChanged(*this, UiChange::Draw); }
    void OnDisable() override { MarkUiChanged(*this, UiChange::Draw); }
};

} // namespace sk::engine
