#pragma once

// Internal to the JSON-backed stores (include only from .cpp files).

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace sk::platform::json_numbers {

// A double as JSON; NaN and the infinities, which JSON cannot hold, become texts.
inline nlohmann::json Encode(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

// Reads what Encode wrote (an integer number is accepted as well).
inline std::optional<double> Decode(const nlohmann::json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::nan("");
        if (text == "Infinity") return HUGE_VAL;
        if (text == "-Infinity") return -HUGE_VAL;
    }
    return std::nullopt;
}

// Serialises a document; invalid UTF-8 in texts is replaced rather than thrown on.
inline std::string Dump(const nlohmann::json& document) {
    return document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace sk::platform::json_numbers
