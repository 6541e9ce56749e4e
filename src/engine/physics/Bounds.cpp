/*
 * Keeps the box as centre and half-size while doing corner-based work: each operation goes through
 * Min() and Max(), and those that change the box store the result through SetMinMax.
 */
#include "engine/physics/Bounds.h"

#include <glm/common.hpp>

namespace sk::engine {

// From corners 2 and 6 this gives centre 4 and extent 2. A min above max is not reordered, so it
// gives a negative extent.
void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 lo = Min();
    const glm::vec3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 aLo = Min(), aHi = Max(), bLo = other.Min(), bHi = other.Max();
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, Min(), Max()); }

}  // namespace sk::engine
