#pragma once

#include <cstdint>
#include <string_view>

namespace sk::engine {

// A material property or shader name hashed once (32-bit FNV-1a). Code that runs every frame
// keeps PropertyIds and never hashes strings; names are hashed when data is loaded or at
// compile time (`constexpr PropertyId kColor{"_Color"}`).
struct PropertyId {
    uint32_t value = 0;

    constexpr PropertyId() = default;
    // Hashes a property name.
    constexpr explicit PropertyId(std::string_view name) : value(Hash(name)) {}

    // The FNV-1a hash of a name; never 0 for a non-empty name in practice, 0 is "no property".
    static constexpr uint32_t Hash(std::string_view name)
    {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return h;
    }

    constexpr bool operator==(const PropertyId&) const = default;
};

} // namespace sk::engine
