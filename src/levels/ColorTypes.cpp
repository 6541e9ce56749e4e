/*
 * Converts yarn colours to and from their names and numbers. The name table is indexed by the
 * numeric value, so its order must match the enumeration.
 */
#include "levels/ColorTypes.h"

#include <array>

namespace sk {

namespace {

// Too many names won't compile, but a missing one would leave an empty entry at the end.
constexpr std::array<std::string_view, ColorTypesSize> Names = {
    "Blue", "Yellow", "Purple", "Red", "Pink", "Green", "Navy", "Mint", "White", "Indigo",
};

} // namespace

std::string_view ToString(ColorTypes colorType) {
    const auto value = static_cast<std::int32_t>(colorType);
    if (value < 0 || value >= ColorTypesSize) return "Unknown";
    return Names[static_cast<std::size_t>(value)];
}

std::optional<ColorTypes> ColorTypesFromString(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<ColorTypes>(i);
    }
    return std::nullopt;
}

// The range check comes before the narrowing cast; without it 4294967296 would wrap to 0 and pass
// as Blue.
std::optional<ColorTypes> ColorTypesFromInt(std::int64_t value) {
    if (value < 0 || value >= ColorTypesSize) return std::nullopt;
    return static_cast<ColorTypes>(value);
}

} // namespace sk
