#pragma once

#include "levels/LevelData.h"
#include "util/DataError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Reads and writes level records as JSON: the stored fields of LevelData under their own
// names and in their order, vectors as [x, y, z], colours as their numeric values.
// rollerHoldersToShow is never stored.
class LevelDataJson {
public:
    // Reads and validates a level file. Fails on a missing file, bad JSON, a missing field,
    // a wrong type, a colour outside 0 to 9, no camera entries, or a finger tutorial without
    // hand positions.
    static DataResult<LevelData> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<LevelData> Parse(std::string_view text, const std::string& file);

    // The record as pretty-printed JSON (two-space indent, number lists on one line, floats
    // in their shortest exact form, a final newline), stable so diffs stay small.
    static std::string Write(const LevelData& level);
    // Writes Write(level) to path through a temporary file, so a failed save leaves the old
    // file whole. Returns the error, if any.
    static std::optional<DataError> Save(const LevelData& level, const std::filesystem::path& path);
};

} // namespace sk
