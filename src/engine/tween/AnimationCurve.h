#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace sk::engine {

// One key of an AnimationCurve: a value at a time, with the slopes arriving at
// (inTangent) and leaving (outTangent) the key. An infinite tangent on either
// side of a span makes that span a step (it holds the left key's value).
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const CurveKey&) const = default;
};

// An authored curve of keys with cubic Hermite spans, used for easing over
// normalised time and for other authored shapes. Outside its key range it holds
// the first or last key's value; an empty curve evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Builds a curve from keys in any order (they are sorted by time, stable).
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A curve from (0, 0) to (1, 1) with unit slopes: evaluates as Linear.
    static AnimationCurve Linear();
    // A smooth curve from (0, 0) to (1, 1) with flat ends.
    static AnimationCurve EaseInOut();

    // Parses {"keys":[[t,v,in,out], ...]} or {"keys":[{"time":..,"value":..,
    // "inTangent":..,"outTangent":..}, ...]}; [t,v] and objects without tangents
    // use 0 slopes. Returns nothing for malformed text or keys.
    static std::optional<AnimationCurve> FromJson(std::string_view text);

    // Value at time t (clamped to the key range).
    float Evaluate(float t) const;

    // Adds a key at its place in time order (after keys with the same time).
    void AddKey(const CurveKey& key);
    const std::vector<CurveKey>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<CurveKey> _keys;
};

}  // namespace sk::engine

