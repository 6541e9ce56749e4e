/*
 * Maps normalised time to eased progress with one closed formula per curve. Times at or beyond the
 * ends return exactly 0 or 1 first, so the formulas only see t between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace sk::engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far OutBack passes its target: this value peaks at about 1.1, near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal curvature whose offsets make neighbours meet. At t = 2 / 2.75 the second
// gives 0.25 + 0.75 and the third 0.0625 + 0.9375, both 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) {
        return 0.0f;  // also catches NaN
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
        // Custom has no formula of its own here and passes t through.
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) {
                return 2.0f * t * t;
            }
            // Falls from 1 at the midpoint to 0 at the end, mirroring the first half: t = 0.75
            // gives 0.875, against 0.125 at 0.25.
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            // As u lies between -1 and 0, the root's argument is not negative.
            return std::sqrt(1.0f - u * u);
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace sk::engine
