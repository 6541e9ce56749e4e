#pragma once

#include "levels/LevelCheck.h"
#include "levels/LevelData.h"
#include "util/DataError.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sk {

// The game's ordered list of level records, loaded from a level folder: levels.json names
// the level files in play order ({"levels": ["Level1.json", ...]}), each one a file of that
// folder. Owns the records; the level controller hands them out.
class LevelCatalog {
public:
    // Fewest records the game plays with: after the list, levels repeat from index 6 on.
    static constexpr std::int32_t MinimumLevelCount = 7;

    // Loads levels.json and every level it lists, or returns the first problem: a missing or
    // bad file, an entry that is not a plain .json file name, a bad record, or fewer than
    // MinimumLevelCount levels.
    static DataResult<LevelCatalog> Load(const std::filesystem::path& levelFolder);

    // The records in play order (index 0 is level 1). Mutable for the camera cursor only.
    std::vector<LevelData>& Levels() { return _levels; }
    const std::vector<LevelData>& Levels() const { return _levels; }
    // The file each record was read from, index for index with Levels().
    const std::vector<std::string>& Files() const { return _files; }

    // CheckLevel on every record, in order.
    std::vector<DataError> CheckLevels(const LevelCheckRules& rules) const;

private:
    std::vector<LevelData> _levels;
    std::vector<std::string> _files;
};

} // namespace sk
