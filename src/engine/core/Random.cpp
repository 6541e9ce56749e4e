/*
 * Steps a 64-bit linear congruential state and scrambles it into 32-bit outputs, from which the
 * float, integer and shape methods are all derived. Each draw advances the shared state, so the
 * number of earlier calls decides what later ones return.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace sk::engine {

namespace {
constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
constexpr std::uint64_t kStream = 0xda3e39cb94b95bdbULL;
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
}  // namespace

Random::Random() { Seed(kDefaultSeed); }

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    _state = 0;
    // The low bit keeps the increment odd, which the generator needs for its full period.
    _increment = (kStream << 1u) | 1u;
    NextUInt();
    _state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = _state;
    _state = old * kMultiplier + _increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // Scaling by 1/16777215 instead lets t reach 1.
    const float t = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps the result unbiased.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    // For span 10 the limit is 2^32 % 10 = 6: draws 0 to 5 are thrown away, and the 4294967290
    // left split evenly over the ten results.
    std::uint32_t r = NextUInt();
    while (r < limit) r = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A point almost at the centre would mean dividing by nearly zero, so another is drawn.
        if (len > 1e-4f) return p / len;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace sk::engine
