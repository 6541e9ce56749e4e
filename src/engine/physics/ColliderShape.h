#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {

// A collider's shape in world space, as the queries see it.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};       // box and sphere centre, capsule midpoint
    glm::mat3 axes{1.0f};         // box: unit axes as columns
    glm::vec3 halfExtents{0.0f};  // box half-size along its axes
    glm::vec3 a{0.0f};            // capsule segment end points
    glm::vec3 b{0.0f};
    float radius = 0.0f;          // sphere and capsule radius
};

}  // namespace sk::engine
