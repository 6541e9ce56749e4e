/*
 * Evaluates a curve through time-sorted keys by cubic Hermite interpolation. The constructor and
 * AddKey both keep the time order that the binary search in Evaluate relies on. Curves read from
 * JSON pass through the same sorting constructor, so their keys may come in any order.
 */
#include "engine/tween/AnimationCurve.h"
#include "engine/core/JsonParse.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/AnimationCurveJson.h"

namespace sk::engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

AnimationCurve AnimationCurve::EaseInOut() {
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

std::optional<AnimationCurve> AnimationCurve::FromJson(std::string_view text) {
    const nlohmann::json j = ParseJson(text);
    if (j.is_discarded()) {
        return std::nullopt;
    }
    return CurveFromJson(j);
}

void AnimationCurve::AddKey(const CurveKey& key) {
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // Written as a negation so that a NaN time also ends here and yields the first value.
    if (!(t > _keys.front().time)) {
        return _keys.front().value;
    }
    if (t >= _keys.back().time) {
        return _keys.back().value;
    }
    // First key strictly after t; the span is [hi - 1, hi].
    const auto hi = std::upper_bound(_keys.begin(), _keys.end(), t,
                                     [](float v, const CurveKey& k) { return v < k.time; });
    // The range checks above put t between the first and last key, so hi is neither begin nor end
    // and both keys exist.
    const CurveKey& a = *(hi - 1);
    const CurveKey& b = *hi;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    // Must precede the polynomial, where an infinite slope would produce infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Multiplying by dt turns slopes per unit of time into slopes over s. EaseInOut at 0.25 has
    // only the h01 term: -2 / 64 + 3 / 16 = 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace sk::engine
