#pragma once

#include <glm/vec3.hpp>

namespace sk::engine {

// Axis-aligned box given by its centre and half-size (extents).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    // From a centre and a full size.
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max);

    // True when `point` lies inside or on the box.
    bool Contains(const glm::vec3& point) const;
    // Grows the box to include `point` / `other`.
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    // Grows every side by amount / 2.
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // Point of the box closest to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
};

}  // namespace sk::engine
