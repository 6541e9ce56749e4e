#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiSetting.h"

namespace sk::engine {

// Overrides the sizes a layout group reads from an element; negative = not set (the
// element's own sizes apply). ignoreLayout takes the element out of its parent's group.
class LayoutElement : public Component {
public:
    template <class T>
    using Setting = UiSetting<T, UiChange::Layout>;

    Setting<bool> ignoreLayout{this, false};
    Setting<float> minWidth{this, -1.0f};
    Setting<float> minHeight{this, -1.0f};
    Setting<float> preferredWidth{this, -1.0f};
    Setting<float> preferredHeight{this, -1.0f};
    Setting<float> flexibleWidth{this, -1.0f};
    Setting<float> flexibleHeight{this, -1.0f};

    void OnEnable() override { MarkUiChanged(*this, UiChange::Layout); }
    void OnDisable() override { MarkUiChanged(*this, UiChange::Layout); }
};

} // namespace sk::engine
