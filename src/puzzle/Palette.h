#pragma once

#include "levels/ColorTypes.h"
#include "util/DataError.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sk {

// The authored yarn palette: a main and a darker shadow colour (RGBA, 0 to 1) per colour.
// Loaded from data/config/palette.json; the scene component that serves it wraps this record.
class Palette {
public:
    // Colour per colour type. Stored as a key list and a value list side by side.
    using ColorDictionary = std::unordered_map<ColorTypes, glm::vec4>;

    // Main colour per colour type.
    ColorDictionary colorDictionary;
    // Shadow colour per colour type.
    ColorDictionary colorShadowDictionary;

    // Reads and validates a palette file: both tables must hold all ten colours.
    static DataResult<Palette> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<Palette> Parse(std::string_view text, const std::string& file);

    // The main colour of colorType. A loaded palette holds every colour; a colour missing
    // from a hand-built one gives transparent black.
    glm::vec4 GetColorByColorType(ColorTypes colorType) const;
    // The shadow colour of colorType, with the same rule for a missing colour.
    glm::vec4 GetColorShadowByColorType(ColorTypes colorType) const;
};

} // namespace sk
