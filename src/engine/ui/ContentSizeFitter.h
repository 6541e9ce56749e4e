#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiSetting.h"

namespace sk::engine {

// Sizes its own rect to its content's layout size (a text's preferred size, or a
// layout group's) along the axes it is set for.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    UiSetting<FitMode, UiChange::Layout> horizontalFit{this, FitMode::Unconstrained};
    UiSetting<FitMode, UiChange::Layout> verticalFit{this, FitMode::Unconstrained};

    void OnEnable() override { MarkUiChanged(*this, UiChange::Layout); }
    void OnDisable() override { MarkUiChanged(*this, UiChange::Layout); }

    // Applies the fit along axis; called by the layout pass.
    void Fit(int axis);
};

} // namespace sk::engine
