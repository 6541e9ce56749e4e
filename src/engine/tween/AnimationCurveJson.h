#pragma once

// JSON reading of AnimationCurve for data loaders that already hold parsed JSON.
// Includes nlohmann/json: include it only from .cpp files.

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/tween/AnimationCurve.h"

namespace sk::engine {

namespace detail {

inline bool ReadCurveNumber(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        return false;
    }
    out = j.get<float>();
    return true;
}

inline bool ReadCurveKey(const nlohmann::json& j, CurveKey& key) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) {
            return false;
        }
        if (!ReadCurveNumber(j[0], key.time) || !ReadCurveNumber(j[1], key.value)) {
            return false;
        }
        if (j.size() == 4) {
            return ReadCurveNumber(j[2], key.inTangent) && ReadCurveNumber(j[3], key.outTangent);
        }
        return true;
    }
    if (j.is_object()) {
        const auto time = j.find("time");
        const auto value = j.find("value");
        if (time == j.end() || value == j.end()) {
            return false;
        }
        if (!ReadCurveNumber(*time, key.time) || !ReadCurveNumber(*value, key.value)) {
            return false;
        }
        if (const auto in = j.find("inTangent"); in != j.end() && !ReadCurveNumber(*in, key.inTangent)) {
            return false;
        }
        if (const auto out = j.find("outTangent"); out != j.end() && !ReadCurveNumber(*out, key.outTangent)) {
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace detail

// Reads {"keys":[...]} (see AnimationCurve::FromJson for the key forms); nothing
// when the value is not such an object or any key is malformed.
inline std::optional<AnimationCurve> CurveFromJson(const nlohmann::json& j) {
    if (!j.is_object()) {
        return std::nullopt;
    }
    const auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array()) {
        return std::nullopt;
    }
    std::vector<CurveKey> parsed;
    parsed.reserve(keys->size());
    for (const auto& k : *keys) {
        CurveKey key;
        if (!detail::ReadCurveKey(k, key)) {
            return std::nullopt;
        }
        parsed.push_back(key);
    }
    return AnimationCurve(std::move(parsed));
}

}  // namespace sk::engine
