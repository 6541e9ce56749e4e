#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sk {

// The ten yarn colours. Level records and the palette store the numeric values.
enum class ColorTypes : std::int32_t {
    Blue = 0,
    Yellow = 1,
    Purple = 2,
    Red = 3,
    Pink = 4,
    Green = 5,
    Navy = 6,
    Mint = 7,
    White = 8,
    Indigo = 9,
};

// Number of colours; valid values run from 0 to ColorTypesSize - 1.
inline constexpr std::int32_t ColorTypesSize = 10;

// The colour's name ("Blue"), or "Unknown" for a value outside the enumeration.
std::string_view ToString(ColorTypes colorType);
// The colour with that exact name, if any.
std::optional<ColorTypes> ColorTypesFromString(std::string_view name);
// The colour with that numeric value, if any.
std::optional<ColorTypes> ColorTypesFromInt(std::int64_t value);

} // namespace sk
