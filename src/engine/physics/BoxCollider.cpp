/*
 * Turns the local centre and size into a world-space oriented box, taking each axis and its scale
 * from one column of the object's matrix.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace sk::engine {

ColliderShape BoxCollider::WorldShape() const {
    const glm::mat4& world = transform().LocalToWorld();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = glm::vec3(world * glm::vec4(Center(), 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(world[i]);
        const float length = glm::length(column);
        // An axis scaled to nothing has no direction, so it takes the matching world axis, (0, 1,
        // 0) for i = 1, instead of dividing by zero.
        s.axes[i] = length > 1e-12f ? column / length : glm::vec3(i == 0, i == 1, i == 2);
        s.halfExtents[i] = std::abs(_size[i]) * 0.5f * length;
    }
    return s;
}

}  // namespace sk::engine
