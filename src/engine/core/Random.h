#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {

// Seedable deterministic generator (PCG32). The same seed gives the same sequence
// on every platform and standard library.
class Random {
public:
    Random();
    explicit Random(std::uint64_t seed);

    // Restarts the sequence from `seed`.
    void Seed(std::uint64_t seed);
    // Next raw 32-bit value.
    std::uint32_t NextUInt();
    // Uniform float in [0, 1).
    float Value();
    // Uniform float in [min, max], both ends reachable; order of the bounds does not matter.
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform point inside the unit sphere.
    glm::vec3 InsideUnitSphere();
    // Uniform point on the unit sphere.
    glm::vec3 OnUnitSphere();
    // Uniform point inside the unit circle.
    glm::vec2 InsideUnitCircle();

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace sk::engine
