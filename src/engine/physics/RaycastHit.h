#pragma once

#include <glm/vec3.hpp>

namespace sk::engine {

class Collider;

// Result of a ray or box cast.
struct RaycastHit {
    Collider* collider = nullptr;  // the collider hit
    glm::vec3 point{0.0f};         // contact point in world space
    glm::vec3 normal{0.0f};        // surface normal at the contact, facing the caster
    float distance = 0.0f;         // distance travelled along the cast direction
};

}  // namespace sk::engine
