/*
 * Lays children out along one direction and fits each on its own across it. ChildSizes gives a
 * child's min, preferred and flexible size; CalculateSize adds these up along the group's
 * direction or takes the largest across it. SetChildren uses the same totals to decide how much
 * each child shrinks or grows, so both methods must count padding and spacing alike.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace sk::engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::MinSize(child, axis);
        preferred = LayoutUtility::PreferredSize(child, axis);
        flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        // The group does not resize this child, so its present size serves as both min and
        // preferred and it cannot be squeezed.
        min = preferred = child.SizeDelta()[axis];
        flexible = 0.0f;
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateSize(int axis, float& totalMin, float& totalPreferred, float& totalFlexible) {
    std::vector<RectTransform*> children;
    Children(children);
    const float pad = PaddingOnAxis(axis);
    // True when the axis is not the group's own direction: x for a vertical group, y for a
    // horizontal one.
    const bool acrossAxis = _vertical != (axis == 1);
    totalMin = totalPreferred = pad;
    totalFlexible = 0.0f;
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (acrossAxis) {
            totalMin = std::max(totalMin, min + pad);
            totalPreferred = std::max(totalPreferred, preferred + pad);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, but three children have two gaps, so the last one
    // is taken back.
    if (!acrossAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis) {
    std::vector<RectTransform*> children;
    Children(children);
    const float size = OwnRect().Rect().size[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const float inner = size - PaddingOnAxis(axis);

    if (_vertical != (axis == 1)) {  // across the group's direction: each child on its own
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, min, preferred, flexible);
            // The child fills the inner space but stops at its preferred size unless it is
            // flexible: with inner 200, min 50 and preferred 120 it gets 120, or 200 when
            // flexible.
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    CalculateSize(axis, totalMin, totalPreferred, totalFlexible);
    float pos = axis == 0 ? padding->left : padding->top;
    float perFlexible = 0.0f;
    // The totals already include padding, so they are compared with the full size rather than the
    // inner one.
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        // With no flexible child to take the surplus, the whole block is moved by the alignment
        // instead.
        if (totalFlexible == 0) pos = StartOffset(axis, totalPreferred - PaddingOnAxis(axis));
        else perFlexible = surplus / totalFlexible;
    }
    float minToPreferred = 0.0f;
    // 0 puts children at min, 1 at preferred. With size 300, total min 200 and total preferred 400
    // it is 0.5, so a child of 50 to 100 gets 75. The test avoids dividing by zero.
    if (totalMin != totalPreferred) minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minToPreferred + flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned within its slot: a child of 60 in a slot of
            // 100 at alignment 0.5 moves by 20.
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

} // namespace sk::engine
