#pragma once

#include "engine/ui/Graphic.h"

#include <vector>

namespace sk::engine {

class RectTransform;

// Layout sizes of UI objects and the layout pass.
//
// An object's min, preferred and flexible size along an axis is the largest value
// its layout group and graphics give, unless its LayoutElement sets one. Preferred
// is never below min. The pass runs per axis, x first (text heights depend on
// widths): top-down, each content size fitter sizes its own rect, then each layout
// group places its children.
class LayoutUtility {
public:
    static float GetSize(RectTransform& rect, LayoutSize kind, int axis);
    static float MinSize(RectTransform& rect, int axis) { return GetSize(rect, LayoutSize::Min, axis); }
    static float PreferredSize(RectTransform& rect, int axis) { return GetSize(rect, LayoutSize::Preferred, axis); }
    static float FlexibleSize(RectTransform& rect, int axis) { return GetSize(rect, LayoutSize::Flexible, axis); }

    // The children a layout group arranges: active, with a rect, not ignoring layout.
    static void LayoutChildren(RectTransform& parent, std::vector<RectTransform*>& out);
    // Lays out the tree below root (inclusive).
    static void Run(RectTransform& root);

private:
    static void RunAxis(RectTransform& rect, int axis);
};

} // namespace sk::engine
