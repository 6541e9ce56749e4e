/*
 * Shared arithmetic for layout groups: converts distances from the top-left corner of the group's
 * rect into the anchors, size and pivot-based position of a child.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sk::engine {

RectTransform& LayoutGroup::OwnRect() const { return *GetComponent<RectTransform>(); }

void LayoutGroup::Children(std::vector<RectTransform*>& out) const { LayoutUtility::LayoutChildren(OwnRect(), out); }

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Reads the value as a 3x3 grid stored row by row: 5 gives column 2 and row 1, so 1.0 on x and
    // 0.5 on y.
    const int a = static_cast<int>(childAlignment.Value());
    return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + PaddingOnAxis(axis);
    const float available = OwnRect().Rect().size[axis];
    return (axis == 0 ? padding->left : padding->top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    glm::vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(anchorMin, anchorMax);
    glm::vec2 sizeDelta = child.SizeDelta();
    if (size >= 0.0f) sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 p = child.AnchoredPosition();
    const float s = sizeDelta[axis];
    // Local y points up, so the distance from the top is negated: pos 10, height 40 and pivot 0.5
    // give -30.
    p[axis] = axis == 0 ? pos + s * child.Pivot().x : -pos - s * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(p);
}

} // namespace sk::engine
