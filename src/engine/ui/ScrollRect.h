#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/events/CallbackList.h"

namespace sk::engine {

// A scroll view: dragging moves the content inside the viewport (usually clipped by
// a RectMask2D). Past the edges the content stretches with resistance and springs
// back (Elastic), stops (Clamped) or goes anywhere (Unrestricted); after a release
// it keeps its speed, slowing by decelerationRate per second (inertia). Runs on real
// time, so it scrolls while the game is paused.
class ScrollRect : public Component, public IDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // own rect when left empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed kept after one second
    CallbackList<glm::vec2> onValueChanged;  // normalized position after each move

    void LateUpdate() override;

    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {0.0f, 0.0f}; }
    bool IsDragging() const { return _dragging; }
    // 0..1 along each axis: x 0 = left edge shown, y 0 = bottom edge shown.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    RectTransform& View();
    // Content and view bounds in the viewport's local space; content smaller than the
    // view is treated as view-sized about its pivot.
    void Bounds(UiRect& view, UiRect& contentBounds);
    // How far the content must move (after moving by delta) to be back inside.
    glm::vec2 Offset(glm::vec2 delta);
    void SetContentPosition(glm::vec2 position);

    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
    bool _hasPrevious = false;
};

} // namespace sk::engine
