/*
 * Computes a rect's size and place from its anchors and keeps that in step with the object's
 * Transform, in both directions. Setters store values and mark the canvas for layout; Resolve then
 * writes the pivot's place into the Transform, after AdoptTransformMove has taken over a move made
 * there since the last write. The two share _writtenLocal and _lastReference, which must be
 * updated together with the Transform. The space conversions build on LocalToCanvas, which
 * resolves first, so they work on current positions.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace sk::engine {

void RectTransform::Awake() {
    // anchoredPosition governs from here; a Transform position set before is replaced
    // at the first Resolve.
    const glm::vec3 p = transform().LocalPosition();
    // Recording the present position keeps AdoptTransformMove from taking it for a move made
    // since.
    _writtenLocal = {p.x, p.y};
    transform().SetListener(this);
}

void RectTransform::OnEnable() { MarkUiChanged(*this, UiChange::Layout); }

void RectTransform::OnDisable() { MarkUiChanged(*this, UiChange::Layout); }

// The Transform holds a plain pointer to this component, so it has to be cleared before the
// component goes away.
void RectTransform::OnDestroy() { transform().SetListener(nullptr); }

void RectTransform::OnTransformChanged() { MarkUiChanged(*this, UiChange::Layout); }

void RectTransform::Change(glm::vec2& field, glm::vec2 value) {
    if (field == value) return;
    field = value;
    MarkUiChanged(*this, UiChange::Layout);
}

RectTransform& RectTransform::Create(Scene& scene, std::string name, RectTransform* parent) {
    GameObject& object = scene.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    if (_isRoot) return nullptr;
    Transform* parent = transform().Parent();
    // The lookup is repeated while the parent has no rect, so a RectTransform added to the parent
    // later is still found.
    if (parent != _parentTransform || (parent && !_parentRect)) {
        _parentTransform = parent;
        _parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    }
    return _parentRect;
}

UiRect RectTransform::Rect() const {
    glm::vec2 size = _sizeDelta;
    if (_isRoot) {
        size = _rootSize;
    } else if (const RectTransform* parent = ParentRect()) {
        // Anchors that lie apart add their share of the parent: a parent 200 wide, anchors 0 and 1
        // and a sizeDelta of -20 give 180. With equal anchors the size is sizeDelta alone.
        size += parent->Rect().size * (_anchorMax - _anchorMin);
    }
    return {-_pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {0.0f, 0.0f};
    const UiRect pr = parent->Rect();
    const glm::vec2 aMin = pr.min + pr.size * _anchorMin;
    const glm::vec2 aMax = pr.min + pr.size * _anchorMax;
    // The result is in the parent's local space, whose origin is the parent's pivot, as is the
    // Transform's local position.
    return aMin + (aMax - aMin) * _pivot;
}

void RectTransform::AdoptTransformMove() {
    const glm::vec3 p = transform().LocalPosition();
    if (p.x != _writtenLocal.x || p.y != _writtenLocal.y) {
        // Subtracts the reference used at the last Resolve, not the current one, so that a parent
        // resized in between does not count as part of the move. With a reference of 100, a
        // Transform moved to 130 gives 30.
        _anchoredPosition = glm::vec2(p.x, p.y) - _lastReference;
        _writtenLocal = {p.x, p.y};
    }
}

void RectTransform::Resolve() {
    if (RectTransform* parent = ParentRect()) parent->Resolve();
    // Has to run before the position is written below, or a move made through the Transform would
    // be overwritten and lost.
    AdoptTransformMove();
    if (_isRoot) return;  // the canvas places its own rect
    const glm::vec2 reference = AnchorReference();
    const glm::vec2 pos = reference + _anchoredPosition;
    const glm::vec3 p = transform().LocalPosition();
    if (p.x != pos.x || p.y != pos.y) transform().SetLocalPosition({pos.x, pos.y, p.z});
    _writtenLocal = pos;
    _lastReference = reference;
}

glm::vec2 RectTransform::AnchoredPosition() {
    AdoptTransformMove();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // Settles any outstanding Transform move first; otherwise Resolve would find it afterwards and
    // replace the value set here.
    AdoptTransformMove();
    Change(_anchoredPosition, v);
    Resolve();
}

glm::vec2 RectTransform::OffsetMin() { return AnchoredPosition() - _sizeDelta * _pivot; }

glm::vec2 RectTransform::OffsetMax() { return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 offset = v - OffsetMin();
    // Moves the lower-left corner and leaves the upper-right one in place: raising the offset by
    // 10 at pivot 0.5 shrinks the size by 10 and shifts the pivot by 5.
    Change(_sizeDelta, _sizeDelta - offset);
    SetAnchoredPosition(AnchoredPosition() + offset * (glm::vec2(1.0f) - _pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - OffsetMax();
    Change(_sizeDelta, _sizeDelta + offset);
    SetAnchoredPosition(AnchoredPosition() + offset * _pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Rect().size[axis] : 0.0f;
    glm::vec2 sizeDelta = _sizeDelta;
    // The inverse of the sum in Rect: a size of 180 in a parent 200 wide with anchors 0 and 1
    // needs a sizeDelta of -20.
    sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    Change(_sizeDelta, sizeDelta);
}

void RectTransform::Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                        glm::vec2 sizeDelta) {
    Change(_anchorMin, anchorMin);
    Change(_anchorMax, anchorMax);
    Change(_pivot, pivot);
    Change(_sizeDelta, sizeDelta);
    // Comes last because it resolves at once and needs the new anchors and pivot for the reference
    // point.
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::Stretch() { Set({0, 0}, {1, 1}, _pivot, {0, 0}, {0, 0}); }

void RectTransform::SetRootSize(glm::vec2 size) {
    // Becoming a root changes how Rect gets its size, so this marks the layout even if the size
    // passed equals the stored one.
    if (!_isRoot) MarkUiChanged(*this, UiChange::Layout);
    _isRoot = true;
    Change(_rootSize, size);
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // Does not stop at the first hit: later ones are higher up and replace it, so a nested
        // canvas gives way to the outermost.
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

glm::mat4 RectTransform::LocalToCanvas() {
    Resolve();
    Canvas* canvas = RootCanvas();
    // Without a canvas the result is world space, and the corner queries follow suit.
    if (!canvas) return transform().LocalToWorld();
    const glm::vec2 size = canvas->CanvasSize();
    // Takes the canvas's local origin to be its centre; the shift by half the size moves the
    // origin to the bottom-left corner.
    const glm::mat4 toCanvas = glm::translate(glm::mat4(1.0f), glm::vec3(size * 0.5f, 0.0f)) *
                               canvas->transform().WorldToLocal();
    return toCanvas * transform().LocalToWorld();
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() {
    const glm::mat4 m = LocalToCanvas();
    const UiRect r = Rect();
    const glm::vec2 mx = r.Max();
    const glm::vec2 local[4] = {{r.min.x, r.min.y}, {r.min.x, mx.y}, {mx.x, mx.y}, {mx.x, r.min.y}};
    std::array<glm::vec2, 4> out;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = m * glm::vec4(local[i], 0.0f, 1.0f);
        out[static_cast<std::size_t>(i)] = {p.x, p.y};
    }
    return out;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() {
    auto corners = CanvasCorners();
    const Canvas* canvas = RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    for (auto& c : corners) c *= scale;
    return corners;
}

UiRect RectTransform::ScreenBounds() {
    const auto c = ScreenCorners();
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

bool RectTransform::CanvasPointToLocalPoint(glm::vec2 canvasPoint, glm::vec2& localPoint) {
    const glm::mat4 m = LocalToCanvas();
    // Solve the 2D part (the UI lies in the z = 0 plane of every rect).
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    // The determinant is close to zero when the rect is scaled to nothing on x or y; no inverse
    // exists then, and localPoint is left untouched.
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 rel = canvasPoint - glm::vec2(m[3][0], m[3][1]);
    localPoint = {(d * rel.x - b * rel.y) / det, (-c * rel.x + a * rel.y) / det};
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) {
    const Canvas* canvas = RootCanvas();
    if (!canvas || canvas->ScaleFactor() <= 0.0f) return false;
    return CanvasPointToLocalPoint(screenPoint / canvas->ScaleFactor(), localPoint);
}

bool RectTransform::RectangleContainsScreenPoint(glm::vec2 screenPoint) {
    glm::vec2 local;
    // The short circuit matters: local is unset when the conversion fails.
    return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

} // namespace sk::engine
