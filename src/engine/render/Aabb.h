#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>

namespace sk::engine {

// Axis-aligned bounding box. A default box is empty (min > max) and grows with Encapsulate.
struct Aabb {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    // Whether the box holds no point.
    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    // Half of the size along each axis.
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    glm::vec3 Size() const { return max - min; }

    // Grows the box to hold point p.
    void Encapsulate(const glm::vec3& p)
    {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Grows the box to hold another box.
    void Encapsulate(const Aabb& other)
    {
        if (other.IsEmpty()) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    bool Contains(const glm::vec3& p) const
    {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }

    // The box around this box after an affine transform (exact for the transformed corners).
    Aabb Transformed(const glm::mat4& m) const
    {
        if (IsEmpty()) return *this;
        const glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
        const glm::vec3 e = Extents();
        const glm::mat3 a = glm::mat3(m);
        const glm::vec3 r{
            std::abs(a[0][0]) * e.x + std::abs(a[1][0]) * e.y + std::abs(a[2][0]) * e.z,
            std::abs(a[0][1]) * e.x + std::abs(a[1][1]) * e.y + std::abs(a[2][1]) * e.z,
            std::abs(a[0][2]) * e.x + std::abs(a[1][2]) * e.y + std::abs(a[2][2]) * e.z,
        };
        return Aabb{c - r, c + r};
    }
};

} // namespace sk::engine
