#pragma once

#include <string>

namespace sk {

// One entry of the sound table: which clip a kind plays and how.
struct AudioClipInfo {
    // Name of the clip in the sound bank.
    std::string audioClip;
    // Volume of the kind's source and scale of each one-shot, 0 to 1.
    float volume = 1.0f;
    // Playback rate of the kind's source, -3 to 3.
    float pitch = 1.0f;
    // Seconds; when > 0 a request is dropped if no more than this has passed since the
    // kind last played.
    float window = 0.0f;

    bool operator==(const AudioClipInfo&) const = default;
};

} // namespace sk
