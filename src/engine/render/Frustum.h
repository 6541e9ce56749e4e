#pragma once

#include "engine/render/Aabb.h"

#include <glm/glm.hpp>

namespace sk::engine {

// Six inward-facing planes (xyz = normal, w = offset; inside when dot(n, p) + w >= 0),
// in the order left, right, bottom, top, near, far.
struct Frustum {
    glm::vec4 planes[6]{};

    // The frustum of a view-projection matrix (OpenGL clip space, -w..w on every axis).
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    // Whether any part of the box may be inside (conservative: never false for a visible box).
    bool IsVisible(const Aabb& box) const;
    // Whether a point is inside.
    bool Contains(const glm::vec3& point) const;
};

} // namespace sk::engine
