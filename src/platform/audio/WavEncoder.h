#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sk::platform {

// Writes clips as 16-bit PCM WAV (for listening to rendered sounds and for tools).
class WavEncoder {
public:
    // The clip as a complete WAV file; samples beyond full scale are clamped.
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
    // Writes the clip to path as WAV; false when the file cannot be written.
    static bool WriteFile(const AudioClip& clip, const std::string& path);
};

} // namespace sk::platform
