/*
 * Reads the level check rules from JSON and tests level records in two ways. CheckLevelLimits
 * holds a record against fixed bounds and reports the first broken one; LoadCheckedLevel applies
 * it to a newly loaded file and returns the error in place of the record. CheckLevel looks at how
 * fields fit together, namely stand count and camera descent, and returns each problem it finds.
 * Load and Parse differ in where the JSON comes from and share Read.
 */
#include "levels/LevelCheck.h"

#include "levels/LevelDataJson.h"
#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace sk {

namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives "0.1". That always fits in 32 bytes.
std::string Number(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

DataResult<LevelCheckRules> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    LevelCheckRules rules;
    root.ReadField("cameraViewBottom", rules.cameraViewBottom);
    const JsonRead limits = root.Field("limits");
    const auto positive = [](const JsonRead& field, std::int32_t& out) {
        field.ReadInRange(out, 1, std::numeric_limits<std::int32_t>::max(), "a positive whole number");
    };
    positive(limits.Field("maxStands"), rules.limits.maxStands);
    positive(limits.Field("maxListEntries"), rules.limits.maxListEntries);
    positive(limits.Field("maxChestCharges"), rules.limits.maxChestCharges);
    positive(limits.Field("maxFingerShowAmount"), rules.limits.maxFingerShowAmount);
    limits.ReadField("maxCoordinate", rules.limits.maxCoordinate);
    limits.ReadField("maxWallScale", rules.limits.maxWallScale);
    // Tested once after all the reads, so a bad field gives an error and not half-filled rules.
    if (root.Failed()) return *root.Error();
    return rules;
}

// Finds the first broken bound, keeping the field path of each value it looks at.
class LimitCheck {
public:
    LimitCheck(const std::string& file, const LevelLimits& limits) : _file(file), _limits(limits) {}

    // Both bounds are inclusive. The 64-bit parameters take list sizes and 32-bit fields alike.
    // Once an error is held, further calls change nothing, so the first broken bound is the one
    // reported.
    void Count(const std::string& field, std::int64_t value, std::int64_t min, std::int64_t max) {
        if (!_error && (value < min || value > max)) {
            Fail(field, "is " + std::to_string(value) + "; a level allows " + std::to_string(min) + " to " +
                            std::to_string(max));
        }
    }
    void Coordinate(const std::string& field, float value) { Magnitude(field, value, _limits.maxCoordinate); }
    void Position(const std::string& field, const glm::vec3& value) {
        for (int axis = 0; axis < 3; ++axis) Coordinate(field, value[axis]);
    }
    void Scale(const std::string& field, const glm::vec3& value) {
        for (int axis = 0; axis < 3; ++axis) Magnitude(field, value[axis], _limits.maxWallScale);
    }
    void List(const std::string& field, std::size_t size) {
        Count(field, static_cast<std::int64_t>(size), 0, _limits.maxListEntries);
    }

    std::optional<DataError> Error() const { return _error; }

private:
    void Magnitude(const std::string& field, float value, float max) {
        // The negated <= makes NaN fail too: comparisons with NaN are false, so a plain > would
        // let it pass.
        if (!_error && !(std::fabs(value) <= max)) {
            Fail(field, "holds " + Number(value) + "; a level allows -" + Number(max) + " to " + Number(max));
        }
    }
    void Fail(const std::string& field, std::string message) { _error = DataError{_file, field, std::move(message)}; }

    // Both references point to the caller's objects, which must outlive the check.
    const std::string& _file;
    const LevelLimits& _limits;
    std::optional<DataError> _error;
};

} // namespace

DataResult<LevelCheckRules> LevelCheckRules::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.generic_string());
}

DataResult<LevelCheckRules> LevelCheckRules::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

// The order of the checks decides which problem is reported when a record has several. The loops
// still run to their end after a failure, but LimitCheck then ignores the calls.
std::optional<DataError> CheckLevelLimits(const LevelData& level, const std::string& file, const LevelLimits& limits) {
    LimitCheck check(file, limits);
    const auto stands = static_cast<std::int64_t>(level.rollerHolderDataList.size());
    check.Count("rollerHolderDataList", stands, 1, limits.maxStands);
    for (std::size_t i = 0; i < level.rollerHolderDataList.size(); ++i) {
        check.Position("rollerHolderDataList[" + std::to_string(i) + "].position",
                       level.rollerHolderDataList[i].position);
    }
    // Five stands allow 1 to 5 here; a count of 3 passes and is left for CheckLevel to report. The
    // max keeps the range valid for an empty list, which has already failed above.
    check.Count("rollerHolderCount", level.rollerHolderCount, 1, std::max<std::int64_t>(stands, 1));
    check.Count("spawnNewRollerCount", level.spawnNewRollerCount, 0, limits.maxChestCharges);
    check.List("levelWallDataList", level.levelWallDataList.size());
    for (std::size_t i = 0; i < level.levelWallDataList.size(); ++i) {
        const std::string at = "levelWallDataList[" + std::to_string(i) + "]";
        check.Position(at + ".position", level.levelWallDataList[i].position);
        check.Scale(at + ".scale", level.levelWallDataList[i].scale);
    }
    check.Coordinate("levelStartingHeight", level.levelStartingHeight);
    check.List("cameraMoveDataList", level.cameraMoveDataList.size());
    for (std::size_t i = 0; i < level.cameraMoveDataList.size(); ++i) {
        check.Coordinate("cameraMoveDataList[" + std::to_string(i) + "].cameraPosY",
                         level.cameraMoveDataList[i].cameraPosY);
    }
    check.Count("fingerShowAmount", level.fingerShowAmount, 0, limits.maxFingerShowAmount);
    check.List("rollerHoldersToShowPositions", level.rollerHoldersToShowPositions.size());
    for (std::size_t i = 0; i < level.rollerHoldersToShowPositions.size(); ++i) {
        check.Position("rollerHoldersToShowPositions[" + std::to_string(i) + "]", level.rollerHoldersToShowPositions[i]);
    }
    return check.Error();
}

// A load error is passed on unchanged, and the limits are tested only on a record that was read
// successfully.
DataResult<LevelData> LoadCheckedLevel(const std::filesystem::path& path, const LevelLimits& limits) {
    DataResult<LevelData> level = LevelDataJson::Load(path);
    if (!level.Ok()) return level;
    if (std::optional<DataError> error = CheckLevelLimits(level.Value(), path.generic_string(), limits)) return *error;
    return level;
}

std::vector<DataError> CheckLevel(const LevelData& level, const std::string& file, const LevelCheckRules& rules) {
    std::vector<DataError> problems;
    const auto standCount = level.rollerHolderDataList.size();
    // The sign is tested first, so the cast to an unsigned type only sees values it can hold.
    if (level.rollerHolderCount < 0 || static_cast<std::size_t>(level.rollerHolderCount) != standCount) {
        problems.push_back({file, "rollerHolderCount",
                            "is " + std::to_string(level.rollerHolderCount) + " but rollerHolderDataList has " +
                                std::to_string(standCount) + " stands"});
    }

    // The two emptiness tests also guard the code below, which reads stand 0 and the last camera
    // entry.
    if (level.hasMultiplerFloors && !level.cameraMoveDataList.empty() && standCount > 0) {
        std::size_t lowest = 0;
        for (std::size_t i = 1; i < standCount; ++i) {
            // The strict comparison names the first of several stands at the same lowest height.
            if (level.rollerHolderDataList[i].position.y < level.rollerHolderDataList[lowest].position.y) lowest = i;
        }
        const float lowestY = level.rollerHolderDataList[lowest].position.y;
        const float lastCamera = level.cameraMoveDataList.back().cameraPosY;
        // The offset is added to the camera height, so an edge below the camera needs a negative
        // one. With offset -5 and a last camera at -10 the view ends at -15: a stand at -16 is
        // reported, one at -15 is not.
        const float viewBottom = lastCamera + rules.cameraViewBottom;
        if (lowestY < viewBottom) {
            problems.push_back({file, "cameraMoveDataList",
                                "the lowest stand (rollerHolderDataList[" + std::to_string(lowest) + "], y " +
                                    Number(lowestY) + ") lies below the view of the last camera entry (cameraPosY " +
                                    Number(lastCamera) + ", view down to " + Number(viewBottom) +
                                    "): the level asks for more descents than the list has entries"});
        }
    }
    return problems;
}

} // namespace sk
