#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string>

namespace sk::engine {

class Canvas;

// An axis-aligned rectangle: position of its minimum corner and its size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// Spaces: a rect's local space has its origin at its own pivot, x right, y up (the
// object's Transform space). Canvas space is reference units with the origin at the
// canvas's bottom-left corner. Screen space is pixels, origin bottom-left, y up.
//
// Anchors are fractions of the parent rect; the rect's corners sit offsetMin and
// offsetMax away from the anchor corners. anchoredPosition is the pivot relative to
// the anchor reference point (the anchors' box at the pivot fraction); sizeDelta is
// the size beyond the anchors' box. The pivot's place is written into the object's
// Transform local position, so moving the Transform (x, y) moves the rect, and the
// Transform's local rotation and scale turn and scale it about the pivot.
//
// Every change of the rect (its setters, its Transform's pose, parent or sibling order,
// its object's activation) marks the canvas above it for layout.
class RectTransform : public Component, private TransformListener {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Creates a UI object with a RectTransform under parent (null = scene root).
    static RectTransform& Create(Scene& scene, std::string name, RectTransform* parent = nullptr);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    // The pivot relative to the anchor reference point (reflects Transform moves).
    glm::vec2 AnchoredPosition();
    void SetAnchorMin(glm::vec2 v) { Change(_anchorMin, v); }
    void SetAnchorMax(glm::vec2 v) { Change(_anchorMax, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Change(_anchorMin, min);
        Change(_anchorMax, max);
    }
    // Changes the pivot keeping anchoredPosition (the rect moves, as authored rects do).
    void SetPivot(glm::vec2 v) { Change(_pivot, v); }
    void SetSizeDelta(glm::vec2 v) { Change(_sizeDelta, v); }
    void SetAnchoredPosition(glm::vec2 v);
    // Lower-left corner relative to the lower-left anchor, upper-right corner relative
    // to the upper-right anchor.
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMax();
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Convenience: anchors, pivot, position and size in one call.
    void Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    // Fills the parent: anchors 0..1, offsets 0.
    void Stretch();

    // The rect in its local space (relative to the pivot).
    UiRect Rect() const;
    // The parent rect, or a zero rect for a root.
    RectTransform* ParentRect() const;
    // Brings the Transform's local position in line with the anchors (parents first).
    // Queries below call it; the canvas calls it once per frame for the whole tree.
    void Resolve();

    // The canvas this rect is drawn by (the topmost canvas above it), or null.
    Canvas* RootCanvas() const;
    // Local space to canvas space (parents resolved).
    glm::mat4 LocalToCanvas();
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> CanvasCorners();
    // Corners in screen pixels (same order).
    std::array<glm::vec2, 4> ScreenCorners();
    // Axis-aligned bounds of the screen corners, pixels.
    UiRect ScreenBounds();
    // Whether a screen point lies inside the (possibly turned or scaled) rect.
    bool RectangleContainsScreenPoint(glm::vec2 screenPoint);
    // A screen point in this rect's local space; false when the rect has no canvas
    // or is scaled to nothing.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint);
    // A canvas point in this rect's local space (false when not invertible).
    bool CanvasPointToLocalPoint(glm::vec2 canvasPoint, glm::vec2& localPoint);

    // Set by Canvas on its own rect: the root rect's size, independent of any parent.
    void SetRootSize(glm::vec2 size);
    bool IsRoot() const { return _isRoot; }

private:
    void OnTransformChanged() override;
    // Sets a field, marking the canvas when the value differs.
    void Change(glm::vec2& field, glm::vec2 value);
    glm::vec2 AnchorReference() const;
    void AdoptTransformMove();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec2 _rootSize{0.0f};
    bool _isRoot = false;
    // What Resolve last wrote, to notice moves made through the Transform.
    glm::vec2 _writtenLocal{0.0f};
    glm::vec2 _lastReference{0.0f};
    // The parent's rect, looked up again whenever the Transform's parent changes.
    mutable const Transform* _parentTransform = nullptr;
    mutable RectTransform* _parentRect = nullptr;
};

} // namespace sk::engine
