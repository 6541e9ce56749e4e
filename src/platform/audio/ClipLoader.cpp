/*
 * Chooses the decoder by the data's first four bytes, not by the file's extension, and reports
 * failures as a ClipResult.
 */
#include "platform/audio/ClipLoader.h"

#include "platform/audio/FileBytes.h"
#include "platform/audio/WavDecoder.h"

#include <cstring>

namespace sk::platform {

ClipResult ClipLoader::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    // The size test comes first so memcmp cannot read past a shorter buffer.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return WavDecoder::Decode(bytes, name);
    return ClipResult::Fail(name + ": unknown audio format");
}

ClipResult ClipLoader::LoadFile(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return ClipResult::Fail(path + ": cannot read file");
    return Decode(*bytes, path);
}

} // namespace sk::platform
