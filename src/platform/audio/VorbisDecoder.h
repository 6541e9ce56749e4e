#pragma once

#include "platform/audio/ClipResult.h"

#include <cstdint>
#include <span>
#include <string>

namespace sk::platform {

// Decodes Ogg Vorbis data (mono or stereo) fully into a clip. Malformed or truncated
// streams give an error result.
class VorbisDecoder {
public:
    // Decodes a whole Ogg Vorbis file held in memory; name becomes the clip's name.
    static ClipResult Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    // Reads and decodes an Ogg Vorbis file; the clip is named after the path.
    static ClipResult DecodeFile(const std::string& path);
};

} // namespace sk::platform
