#pragma once

#include "levels/LevelData.h"
#include "util/DataError.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Bounds every level record keeps to; a record beyond them is refused at load.
struct LevelLimits {
    // Most stands in rollerHolderDataList (at least one is needed).
    std::int32_t maxStands = 0;
    // Most entries in each of the other lists (walls, camera entries, hand positions).
    std::int32_t maxListEntries = 0;
    // Most charges of the sewing chest (spawnNewRollerCount, from 0).
    std::int32_t maxChestCharges = 0;
    // Most hand placements (fingerShowAmount, from 0).
    std::int32_t maxFingerShowAmount = 0;
    // Largest magnitude of any coordinate: positions, heights, camera entries.
    float maxCoordinate = 0.0f;
    // Largest magnitude of a wall's scale along any axis.
    float maxWallScale = 0.0f;
};

// Authored rules the level check measures records against (data/levels/level_check.json).
struct LevelCheckRules {
    // Lowest height the game camera frames, relative to the camera height (negative: below).
    float cameraViewBottom = 0.0f;
    // The bounds records are refused beyond.
    LevelLimits limits;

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

// The first way level breaks limits (naming file and field), or nothing when it keeps them.
// Besides the bounds: rollerHolderCount must be 1 to the number of stands, or the level
// would be won too early or never.
std::optional<DataError> CheckLevelLimits(const LevelData& level, const std::string& file, const LevelLimits& limits);

// Loads a level file as LevelDataJson::Load does and refuses it when it breaks limits.
DataResult<LevelData> LoadCheckedLevel(const std::filesystem::path& path, const LevelLimits& limits);

} // namespace sk
