#pragma once

#include "levels/LevelData.h"
#include "util/DataError.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Authored rules the level check measures records against (data/levels/level_check.json).
struct LevelCheckRules {
    // Lowest height the game camera frames, relative to the camera height (negative: below).
    float cameraViewBottom = 0.0f;

    // Reads the rules file.
    static DataResult<LevelCheckRules> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<LevelCheckRules> Parse(std::string_view text, const std::string& file);
};

// Authoring problems of a record that the game still plays (it follows the record as it
// stands): a rollerHolderCount that differs from the number of stands, and a multi-floor
// level whose lowest stand lies below the view of its last camera entry, so it asks for more
// descents than cameraMoveDataList has entries. Each problem names file and the field.
std::vector<DataError> CheckLevel(const LevelData& level, const std::string& file, const LevelCheckRules& rules);

} // namespace sk
