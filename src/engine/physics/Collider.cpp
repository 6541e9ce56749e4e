/*
 * Ties a collider's lifetime to its registration with physics, keeps the linked list of watches on
 * it, and derives its world box from its world shape. Registration runs from Awake to OnDestroy,
 * so disabling tells the watches but does not unregister.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace sk::engine {

void Collider::Awake() { physics().Register(*this); }

void Collider::OnDisable() { TellWatches(); }

void Collider::OnDestroy() {
    TellWatches();
    physics().Unregister(*this);
}

void ColliderWatch::Watch(Collider& collider) {
    // A watch sits in one collider's list at a time, so it leaves the old list before joining the
    // head of the new one.
    Stop();
    _collider = &collider;
    _next = collider._watches;
    if (_next) _next->_prev = this;
    collider._watches = this;
    // A clean transform tells the grid (and so this watch) of its next move.
    collider.transform().LocalToWorld();
}

void ColliderWatch::Stop() {
    if (!_collider) return;
    // No previous watch means this one is the head, so the collider's own pointer moves on. A
    // second Stop returns early, as _collider is null by then.
    if (_prev) _prev->_next = _next;
    else _collider->_watches = _next;
    if (_next) _next->_prev = _prev;
    _collider = nullptr;
    _prev = _next = nullptr;
}

void ColliderWatch::End() {
    Stop();
    if (_sleeper) _sleeper->SetUpdateAsleep(false);
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

std::uint64_t Collider::PoseVersion() const {
    // A clean transform tells the grid of its next move, which bumps the number.
    transform().LocalToWorld();
    return _poseVersion;
}

void Collider::ShapeChanged() {
    physics().ShapeChanged(*this);
}

Bounds Collider::WorldBounds() const {
    const ColliderShape s = WorldShape();
    Bounds bounds;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 extents(0.0f);
            // Each axis adds its absolute share to every world direction. Half extents of 1 turned
            // 45 degrees about Z give about 1.414 on X and Y and 1 on Z.
            for (int i = 0; i < 3; ++i) extents += glm::abs(s.axes[i]) * s.halfExtents[i];
            bounds.center = s.center;
            bounds.extents = extents;
            break;
        }
        case ColliderShape::Kind::Sphere:
            bounds.center = s.center;
            bounds.extents = glm::vec3(s.radius);
            break;
        case ColliderShape::Kind::Capsule:
            bounds.SetMinMax(glm::min(s.a, s.b) - glm::vec3(s.radius), glm::max(s.a, s.b) + glm::vec3(s.radius));
            break;
    }
    return bounds;
}

}  // namespace sk::engine
