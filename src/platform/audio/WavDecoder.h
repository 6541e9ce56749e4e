#pragma once

#include "platform/audio/ClipResult.h"

#include <cstdint>
#include <span>
#include <string>

namespace sk::platform {

// Decodes RIFF/WAVE data: PCM 8, 16, 24 and 32-bit integer and 32-bit float, mono or
// stereo (plain or extensible format headers). Malformed or truncated data gives an
// error result, never a partial clip.
class WavDecoder {
public:
    // Decodes a whole WAV file held in memory; name becomes the clip's name.
    static ClipResult Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    // Reads and decodes a WAV file; the clip is named after the path.
    static ClipResult DecodeFile(const std::string& path);
};

} // namespace sk::platform
