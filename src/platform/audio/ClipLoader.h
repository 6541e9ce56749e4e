#pragma once

#include "platform/audio/ClipResult.h"

#include <cstdint>
#include <span>
#include <string>

namespace sk::platform {

// Decodes audio files by their signature. Only WAV is read (everything the game ships is
// WAV or synthesised); any other format, Ogg included, is refused.
class ClipLoader {
public:
    // Decodes a WAV file held in memory.
    static ClipResult Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    // Reads and decodes a WAV file.
    static ClipResult LoadFile(const std::string& path);
};

} // namespace sk::platform
