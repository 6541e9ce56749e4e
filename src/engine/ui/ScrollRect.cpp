/*
 * Moves a content rect behind a view rect by dragging, by coasting after release and by springing
 * back at the edges. The drag handlers place the content directly and set _dragging; LateUpdate
 * measures the velocity meanwhile and takes over the movement once the drag ends. Both ask Offset
 * how far the content has left the view's edge and move it through SetContentPosition, which
 * respects locked axes and raises onValueChanged. Bounds supplies the measurements, in the view's
 * local space.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk::engine {

namespace {

// Resistance past the edge: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows ever more slowly and stays below viewSize: 100 past the edge of a view of 100 gives
    // about 35.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step reached or passed the target; stopping there with zero velocity prevents
    // oscillation. The division needs a dt above zero, which LateUpdate ensures.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = (result - target) / dt;
    }
    return result;
}

} // namespace

RectTransform& ScrollRect::View() { return viewport ? *viewport : *GetComponent<RectTransform>(); }

void ScrollRect::Bounds(UiRect& view, UiRect& contentBounds) {
    RectTransform& v = View();
    view = v.Rect();
    const auto corners = content->CanvasCorners();
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (const auto& c : corners) {
        glm::vec2 local;
        if (!v.CanvasPointToLocalPoint(c, local)) continue;
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    contentBounds = {lo, hi - lo};
    const glm::vec2 excess = view.size - contentBounds.size;
    const glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Content smaller than the view is treated as filling it, extended according to its pivot.
        // With a view of 100, content of 60 and pivot y 1, the min drops by 40 and the top edge
        // stays, so the content rests at the top.
        if (excess[axis] > 0.0f) {
            contentBounds.min[axis] -= excess[axis] * pivot[axis];
            contentBounds.size[axis] = view.size[axis];
        }
    }
}

// Returns the correction that closes a gap between content and view after moving by delta. For a
// view from 0 to 100 and content from 20 to 220 it is -20. Since Bounds makes the content at least
// as large as the view, one axis cannot have gaps on both sides.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) {
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    UiRect view, bounds;
    Bounds(view, bounds);
    const glm::vec2 lo = bounds.min + delta, hi = bounds.Max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        if (lo[axis] > view.min[axis]) offset[axis] = view.min[axis] - lo[axis];
        else if (hi[axis] < view.Max()[axis]) offset[axis] = view.Max()[axis] - hi[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    if (!horizontal) position.x = content->AnchoredPosition().x;
    if (!vertical) position.y = content->AnchoredPosition().y;
    if (position == content->AnchoredPosition()) return;
    content->SetAnchoredPosition(position);
    onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = time().unscaledDeltaTime;
    if (dt <= 0.0f) return;
    const glm::vec2 offset = Offset({0.0f, 0.0f});
    if (!_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring works with inertia off too, and only on an axis that is past its edge;
            // the other axis may coast in the same frame.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (inertia) {
                // The rate is the share of the velocity left after one second; raising it to dt
                // makes the slowdown independent of frame rate. Below 1 the velocity is cut to
                // zero so that the motion ends.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Corrects the position before it is applied, so coasting stops at the edge.
            position += Offset(position - content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (_dragging && inertia && _hasPrevious) {
        const glm::vec2 fresh = (content->AnchoredPosition() - _previousPosition) / dt;
        // Blends towards the measured velocity to even out jerky input: a dt of 0.02 takes over
        // 20% of the difference, 0.1 or more all of it.
        _velocity += (fresh - _velocity) * std::min(1.0f, dt * 10.0f);
    }
    _previousPosition = content->AnchoredPosition();
    _hasPrevious = true;
}

glm::vec2 ScrollRect::NormalizedPosition() {
    if (!content) return {0.0f, 0.0f};
    UiRect view, bounds;
    Bounds(view, bounds);
    glm::vec2 out{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.size[axis] - view.size[axis];
        // 0 aligns the lower or left edges, 1 the upper or right ones: content of 300 in a view of
        // 100 has a range of 200, and a min 50 below the view's gives 0.25.
        out[axis] = range <= 0.0f ? (view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f)
                                  : (view.min[axis] - bounds.min[axis]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (!content) return;
    UiRect view, bounds;
    Bounds(view, bounds);
    glm::vec2 anchored = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.size[axis] - view.size[axis];
        // An axis with nothing to scroll keeps its position.
        if (range <= 0.0f) continue;
        const float wantedMin = view.min[axis] - position[axis] * range;
        anchored[axis] += wantedMin - bounds.min[axis];
    }
    SetContentPosition(anchored);
}

// Stops any coasting before a drag begins.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { _velocity = {0.0f, 0.0f}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content || !IsActiveAndEnabled()) return;
    // When the point cannot be converted, _dragging stays false and OnDrag ignores the gesture.
    if (!View().ScreenPointToLocalPoint(data.position, _pointerStart)) return;
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!_dragging || !content) return;
    glm::vec2 local;
    if (!View().ScreenPointToLocalPoint(data.position, local)) return;
    // Measured from the start of the drag rather than added up per event, so edge corrections do
    // not accumulate and the content stays aligned with the pointer.
    glm::vec2 position = _contentStart + (local - _pointerStart);
    const glm::vec2 offset = Offset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        UiRect view, bounds;
        Bounds(view, bounds);
        for (int axis = 0; axis < 2; ++axis) {
            // The content was just put back to the edge; this gives part of the overshoot back. An
            // offset of -100 in a view of 100 leaves it about 35 past the edge.
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], view.size[axis]);
        }
    }
    SetContentPosition(position);
}

// The velocity is kept, so LateUpdate can continue the motion when inertia is on.
void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

} // namespace sk::engine
