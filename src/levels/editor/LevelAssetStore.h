#pragma once

#include "util/DataError.h"

#include <filesystem>
#include <string>

namespace sk {

struct LevelData;

// Stores new level records in a level folder: "Level" + the smallest number from 1 whose
// file does not exist yet + ".json", added at the end of the folder's levels.json.
class LevelAssetStore {
public:
    LevelAssetStore() = delete;

    // The next free file name in folder ("Level3.json" when Level1 and Level2 exist).
    static std::string NextFreeLevelFile(const std::filesystem::path& folder);
    // Writes level under the next free name and appends that name to levels.json (created
    // when missing). Never replaces a file. Returns the file name, or the problem (an
    // unreadable level list, a write that failed); on a problem nothing is left half done.
    static DataResult<std::string> SaveAsset(const LevelData& level, const std::filesystem::path& folder);
};

} // namespace sk
