#pragma once

#include "engine/core/Component.h"

namespace sk::engine {

// Overrides the sizes a layout group reads from an element; negative = not set (the
// element's own sizes apply). ignoreLayout takes the element out of its parent's group.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

} // namespace sk::engine
