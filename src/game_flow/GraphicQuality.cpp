/*
 * Converts a graphics level to its name, and a plain number to a level.
 */
#include "game_flow/GraphicQuality.h"

namespace sk {

std::string_view GraphicQualityName(GraphicQuality quality) {
    switch (quality) {
    case GraphicQuality::Low: return "Low";
    case GraphicQuality::Mid: return "Mid";
    case GraphicQuality::High: return "High";
    }
    return {};
}

std::optional<GraphicQuality> GraphicQualityFromIndex(int index) {
    // The bounds follow Low = 0 and High = 2, so adding a level means raising the upper one; 3
    // gives nothing.
    if (index < 0 || index > 2) return std::nullopt;
    return static_cast<GraphicQuality>(index);
}

} // namespace sk
