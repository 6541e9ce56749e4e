#pragma once

#include "platform/audio/ClipResult.h"

#include <cstdint>
#include <span>
#include <string>

namespace sk::platform {

// Picks the decoder from the data's signature (RIFF/WAVE or Ogg) and decodes.
class ClipLoader {
public:
    // Decodes a WAV or Ogg Vorbis file held in memory.
    static ClipResult Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    // Reads and decodes a WAV or Ogg Vorbis file.
    static ClipResult LoadFile(const std::string& path);
};

} // namespace sk::platform
