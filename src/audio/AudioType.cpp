/*
 * Turns sound kinds into names and back through one table, so both directions agree on the
 * spelling.
 */
#include "audio/AudioType.h"

#include <array>

namespace sk {

namespace {

// The position is the enum value: "Knit" stands at index 7 because Knit = 7. Keep both in the same
// order.
constexpr std::array<std::string_view, AudioTypeCount> Names = {
    "ButtonClick", "PanelOpen", "PanelClose", "Success", "Fail",
    "SelectRoller", "SelectWrongRoller", "Knit", "RevealRoller", "RollerDestroy", "RefuseRoller",
};

} // namespace

std::string_view ToString(AudioType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < AudioTypeCount ? Names[static_cast<std::size_t>(value)] : "Unknown";
}

std::optional<AudioType> ParseAudioType(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<AudioType>(i);
    return std::nullopt;
}

} // namespace sk
