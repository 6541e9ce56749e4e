#pragma once

#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiSetting.h"

#include <vector>

namespace sk::engine {

class RectTransform;

// Space kept inside a layout group's rect.
struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const LayoutPadding&) const = default;
};

// Base of the layout groups: arranges the object's layout children inside its rect.
// Children are placed from the top-left; childAlignment places them when they do
// not fill the rect.
class LayoutGroup : public Component {
public:
    template <class T>
    using Setting = UiSetting<T, UiChange::Layout>;

    Setting<LayoutPadding> padding{this, LayoutPadding{}};
    Setting<TextAlignment> childAlignment{this, TextAlignment::UpperLeft};

    void OnEnable() override { MarkUiChanged(*this, UiChange::Layout); }
    void OnDisable() override { MarkUiChanged(*this, UiChange::Layout); }

    // The group's own min, preferred and flexible size along axis (0 = x, 1 = y).
    virtual void CalculateSize(int axis, float& min, float& preferred, float& flexible) = 0;
    // Sizes and places the children along axis; the pass calls x before y.
    virtual void SetChildren(int axis) = 0;

protected:
    RectTransform& OwnRect() const;
    void Children(std::vector<RectTransform*>& out) const;
    // Fraction of the free space left before the children along axis (x: left = 0; y: top = 0).
    float AlignmentOnAxis(int axis) const;
    float PaddingOnAxis(int axis) const {
        return axis == 0 ? padding->left + padding->right : padding->top + padding->bottom;
    }
    // Start of the children's block of the given size (without padding) along axis.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Places a child at pos from the top-left along axis, optionally setting its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
};

} // namespace sk::engine
