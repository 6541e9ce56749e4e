#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiSetting.h"

namespace sk::engine {

// Clips the object's children to its rectangle (a scissor; the rectangle's screen
// bounds when turned). The object's own graphic is drawn unless showMaskGraphic is off.
class Mask : public Component {
public:
    UiSetting<bool, UiChange::Draw> showMaskGraphic{this, true};

    void OnEnable() override { MarkUiChanged(*this, UiChange::Draw); }
    void OnDisable() override { MarkUiChanged(*this, UiChange::Draw); }
};

} // namespace sk::engine
