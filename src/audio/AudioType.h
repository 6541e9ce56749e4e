#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sk {

// The kinds of sound effect the game asks for; the sound table's key.
enum class AudioType : std::int32_t {
    ButtonClick = 0,        // the UI's button-click hook
    PanelOpen = 1,          // no requester
    PanelClose = 2,         // no requester
    Success = 3,            // the level-won screen is shown
    Fail = 4,               // the level-lost screen is shown
    SelectRoller = 5,       // a tapped spool is accepted
    SelectWrongRoller = 6,  // no requester (a refusal plays RefuseRoller)
    Knit = 7,               // first knitting loop
    RevealRoller = 8,       // second knitting loop, started with Knit
    RollerDestroy = 9,      // a stand is removed after its spool has finished
    RefuseRoller = 10,      // a tapped spool is refused (with its shake)
};

// Number of values of AudioType (0 to AudioTypeCount - 1).
inline constexpr std::int32_t AudioTypeCount = 11;

// The kind's name ("Knit"), or "Unknown" for a value outside the enumeration.
std::string_view ToString(AudioType type);
// The kind of a name as ToString writes it; empty for any other text.
std::optional<AudioType> ParseAudioType(std::string_view name);

} // namespace sk
