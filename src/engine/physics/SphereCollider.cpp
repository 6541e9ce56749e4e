/*
 * Turns the object's transform and the local sphere into the world sphere that queries test.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace sk::engine {

ColliderShape SphereCollider::WorldShape() const {
    const glm::mat4& world = transform().LocalToWorld();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = glm::vec3(world * glm::vec4(Center(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))});
    // Scale factors (1, 3, 2) with a radius of -0.5 give 1.5; the sign is dropped.
    s.radius = std::abs(_radius) * scale;
    return s;
}

}  // namespace sk::engine
