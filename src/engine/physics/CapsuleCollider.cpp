/*
 * Builds the world capsule as a segment a to b plus a radius, from the local sizes and the lengths
 * of the matrix columns.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace sk::engine {

ColliderShape CapsuleCollider::WorldShape() const {
    const glm::mat4& world = transform().LocalToWorld();
    const int axis = std::clamp(_direction, 0, 2);
    const glm::vec3 column(world[axis]);
    const float axisScale = glm::length(column);
    const float otherScale =
        std::max(glm::length(glm::vec3(world[(axis + 1) % 3])), glm::length(glm::vec3(world[(axis + 2) % 3])));
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = glm::vec3(world * glm::vec4(Center(), 1.0f));
    s.radius = std::abs(_radius) * otherScale;
    // Height 2 and radius 0.5 unscaled leave 0.5 each way, so the caps end at 1. If another axis
    // is scaled by 3, the radius is 1.5 and the segment shrinks to a point.
    const float halfSegment = std::max(0.0f, std::abs(_height) * 0.5f * axisScale - s.radius);
    const glm::vec3 unit = axisScale > 1e-12f ? column / axisScale : glm::vec3(0, 1, 0);
    s.a = s.center - unit * halfSegment;
    s.b = s.center + unit * halfSegment;
    return s;
}

}  // namespace sk::engine
