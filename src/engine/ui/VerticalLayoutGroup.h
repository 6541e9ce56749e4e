#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace sk::engine {

// Lays its children out top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace sk::engine
