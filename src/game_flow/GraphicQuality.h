#pragma once

#include <optional>
#include <string_view>

namespace sk {

// The player's graphics level; the value is the settings drop-down's option index and the
// stored "Quality" preference.
enum class GraphicQuality { Low = 0, Mid = 1, High = 2 };

// Scene event: a graphics level was applied (at start and on every choice).
struct GraphicQualitySet {
    GraphicQuality level;
};

// "Low", "Mid" or "High"; empty for any other value.
std::string_view GraphicQualityName(GraphicQuality quality);
// The level of an option index or stored value; nothing outside 0..2.
std::optional<GraphicQuality> GraphicQualityFromIndex(int index);

} // namespace sk
