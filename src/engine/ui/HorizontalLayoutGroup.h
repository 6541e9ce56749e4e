#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace sk::engine {

// Lays its children out left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

} // namespace sk::engine
