#pragma once

#include "engine/core/Component.h"

namespace sk::engine {

// Sizes its own rect to its content's layout size (a text's preferred size, or a
// layout group's) along the axes it is set for.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit along axis; called by the layout pass.
    void Fit(int axis);
};

} // namespace sk::engine
