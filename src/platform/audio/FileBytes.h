#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sk::platform {

// Reads a whole file into memory; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);
// Writes bytes to a file, replacing it; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace sk::platform
