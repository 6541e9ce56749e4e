#pragma once

#include "engine/ui/LayoutGroup.h"

namespace sk::engine {

// Children in a row or a column, spacing apart. With child size control the group
// sets the children's sizes from their layout sizes: between min and preferred when
// space is short, preferred plus a share of the surplus by flexible size otherwise;
// force-expand gives every child a flexible size of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    Setting<float> spacing{this, 0.0f};
    Setting<bool> childControlWidth{this, true};
    Setting<bool> childControlHeight{this, true};
    Setting<bool> childForceExpandWidth{this, true};
    Setting<bool> childForceExpandHeight{this, true};

    void CalculateSize(int axis, float& min, float& preferred, float& flexible) override;
    void SetChildren(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    bool _vertical;
};

} // namespace sk::engine
