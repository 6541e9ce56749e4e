/*
 * Turns level files into LevelData and back. Load and Parse both get a JSON document and hand it
 * to Read, which takes the fields through JsonRead and tests for a failure once, after the last
 * field, so callers get a full record or an error. Saving runs the other way: ToJson builds a
 * document from the record, Emit lays it out as text, and Save puts that text in place by renaming
 * a finished temporary file. Field names in the reading and writing functions must match, or a
 * saved level cannot be loaded again.
 */
#include "levels/LevelDataJson.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

namespace sk {

namespace {

using Json = JsonRead::Json;

// The range is checked on the plain number before the cast, so no number outside the enum reaches
// out. On failure out keeps the value it had; the callers here drop the result and leave the
// failure to the check at the end of Read.
bool ReadColor(const JsonRead& value, ColorTypes& out) {
    std::int32_t number = 0;
    if (!value.ReadInRange(number, 0, ColorTypesSize - 1, "a colour")) return false;
    out = static_cast<ColorTypes>(number);
    return true;
}

// Returns an entry even when a field was bad; Read's final check then discards the whole level.
RollerHolderData ReadRollerHolder(const JsonRead& entry) {
    RollerHolderData data;
    ReadColor(entry.Field("firstColorType"), data.firstColorType);
    ReadColor(entry.Field("secondColorType"), data.secondColorType);
    entry.ReadField("position", data.position);
    entry.ReadField("enableToPick", data.enableToPick);
    entry.ReadField("isWild", data.isWild);
    entry.ReadField("startWithoutSleeve", data.startWithoutSleeve);
    return data;
}

LevelWallData ReadWall(const JsonRead& entry) {
    LevelWallData data;
    entry.ReadField("position", data.position);
    entry.ReadField("scale", data.scale);
    return data;
}

DataResult<LevelData> Read(const Json& document, const std::string& file) {
    const JsonRead root(document, file);
    LevelData level;
    root.Field("rollerHolderDataList").ForEach([&level](const JsonRead& entry) {
        level.rollerHolderDataList.push_back(ReadRollerHolder(entry));
    });
    root.ReadField("spawnNewRollerCount", level.spawnNewRollerCount);
    root.Field("levelWallDataList").ForEach([&level](const JsonRead& entry) {
        level.levelWallDataList.push_back(ReadWall(entry));
    });
    root.ReadField("levelStartingHeight", level.levelStartingHeight);
    root.ReadField("rollerHolderCount", level.rollerHolderCount);
    root.ReadField("hasMultiplerFloors", level.hasMultiplerFloors);
    // Held in a variable so the emptiness check below can report against this field.
    const JsonRead cameras = root.Field("cameraMoveDataList");
    cameras.ForEach([&level](const JsonRead& entry) {
        CameraMoveData data;
        entry.ReadField("cameraPosY", data.cameraPosY);
        level.cameraMoveDataList.push_back(data);
    });
    root.ReadField("currentCameraMoveDataIndex", level.currentCameraMoveDataIndex);
    ReadColor(root.Field("levelStartingColorType"), level.levelStartingColorType);
    root.ReadField("hasFingerTutorial", level.hasFingerTutorial);
    root.ReadField("showReversedRollers", level.showReversedRollers);
    root.ReadField("hasTextTutorial", level.hasTextTutorial);
    root.ReadField("fingerShowAmount", level.fingerShowAmount);
    const JsonRead handPositions = root.Field("rollerHoldersToShowPositions");
    handPositions.Read(level.rollerHoldersToShowPositions);
    root.ReadField("levelTutorialText", level.levelTutorialText);
    root.ReadField("revealSpawner", level.revealSpawner);
    root.ReadField("rainbowTutorial", level.rainbowTutorial);

    // Entry 0 of the camera list is read at every load, and the hand starts at entry 0 of
    // the hand positions: a record without them cannot be played.
    if (level.cameraMoveDataList.empty()) cameras.Fail("a level needs at least one camera entry");
    if (level.hasFingerTutorial && level.rollerHoldersToShowPositions.empty()) {
        handPositions.Fail("hasFingerTutorial needs at least one hand position");
    }
    // This test has to follow the last read and both Fail calls; moved up, it would let a bad
    // record through.
    if (root.Failed()) return *root.Error();
    return level;
}

// A float as the double that prints as its shortest exact text (0.1f prints "0.1").
double Exact(float value) {
    // to_chars writes no terminating zero, so the string below is cut at the returned end. The
    // shortest form of a float fits easily in 32 characters.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // A plain cast of 0.1f would give the double 0.10000000149011612 and print all those digits;
    // going through the text gives 0.1.
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

Json Vector(const glm::vec3& v) { return Json::array({Exact(v.x), Exact(v.y), Exact(v.z)}); }

Json ToJson(const LevelData& level) {
    Json stands = Json::array();
    for (const RollerHolderData& stand : level.rollerHolderDataList) {
        Json entry = Json::object();
        entry["firstColorType"] = static_cast<std::int32_t>(stand.firstColorType);
        entry["secondColorType"] = static_cast<std::int32_t>(stand.secondColorType);
        entry["position"] = Vector(stand.position);
        entry["enableToPick"] = stand.enableToPick;
        entry["isWild"] = stand.isWild;
        entry["startWithoutSleeve"] = stand.startWithoutSleeve;
        stands.push_back(std::move(entry));
    }
    Json walls = Json::array();
    for (const LevelWallData& wall : level.levelWallDataList) {
        Json entry = Json::object();
        entry["position"] = Vector(wall.position);
        entry["scale"] = Vector(wall.scale);
        walls.push_back(std::move(entry));
    }
    Json cameras = Json::array();
    for (const CameraMoveData& camera : level.cameraMoveDataList) {
        Json entry = Json::object();
        entry["cameraPosY"] = Exact(camera.cameraPosY);
        cameras.push_back(std::move(entry));
    }
    Json handPositions = Json::array();
    for (const glm::vec3& position : level.rollerHoldersToShowPositions) handPositions.push_back(Vector(position));

    Json json = Json::object();
    json["rollerHolderDataList"] = std::move(stands);
    json["spawnNewRollerCount"] = level.spawnNewRollerCount;
    json["levelWallDataList"] = std::move(walls);
    json["levelStartingHeight"] = Exact(level.levelStartingHeight);
    json["rollerHolderCount"] = level.rollerHolderCount;
    json["hasMultiplerFloors"] = level.hasMultiplerFloors;
    json["cameraMoveDataList"] = std::move(cameras);
    json["currentCameraMoveDataIndex"] = level.currentCameraMoveDataIndex;
    json["levelStartingColorType"] = static_cast<std::int32_t>(level.levelStartingColorType);
    json["hasFingerTutorial"] = level.hasFingerTutorial;
    json["showReversedRollers"] = level.showReversedRollers;
    json["hasTextTutorial"] = level.hasTextTutorial;
    json["fingerShowAmount"] = level.fingerShowAmount;
    json["rollerHoldersToShowPositions"] = std::move(handPositions);
    json["levelTutorialText"] = level.levelTutorialText;
    json["revealSpawner"] = level.revealSpawner;
    json["rainbowTutorial"] = level.rainbowTutorial;
    return json;
}

// Pretty printer that keeps lists of numbers on one line.
void Emit(const Json& value, int indent, std::string& out) {
    // Members sit two spaces deeper than the bracket that holds them: at indent 2 they start after
    // four spaces and the closing bracket after two.
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    const std::string outer(static_cast<std::size_t>(indent), ' ');
    // Empty objects and arrays skip both layouts and print as {} or [] in the last branch.
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, member] : value.items()) {
            out += inner + Json(key).dump() + ": ";
            Emit(member, indent + 2, out);
            // i counts the members already written, so with three members the comma is left off
            // once i reaches 3.
            out += ++i < value.size() ? ",\n" : "\n";
        }
        out += outer + "}";
    } else if (value.is_array() && !value.empty()) {
        // A position prints as [1.5, 0.0, 2.0] on one line. A list of positions holds arrays, not
        // numbers, so it takes the layout below with one position per line.
        if (std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_number(); })) {
            out += "[";
            for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
            out += "]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += inner;
            Emit(value[i], indent + 2, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += outer + "]";
    } else {
        out += value.dump();
    }
}

} // namespace

DataResult<LevelData> LevelDataJson::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.generic_string());
}

DataResult<LevelData> LevelDataJson::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

std::string LevelDataJson::Write(const LevelData& level) {
    std::string out;
    Emit(ToJson(level), 0, out);
    out += "\n";
    return out;
}

std::optional<DataError> LevelDataJson::Save(const LevelData& level, const std::filesystem::path& path) {
    const std::string file = path.generic_string();
    std::filesystem::path temporary = path;
    // Appended to the whole name, so Level3.json is written as Level3.json.tmp in the same folder,
    // and the rename stays within that folder.
    temporary += ".tmp";
    {
        // Binary mode keeps line ends as single newline characters on Windows too, so a record
        // gives the same bytes on each platform.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return DataError{file, "", "cannot be written"};
        out << Write(level);
        // Closing by hand flushes the last buffered bytes while the stream can still be tested;
        // the destructor would hide a failure such as a full disk. It also releases the file
        // before the rename.
        out.close();
        if (!out) return DataError{file, "", "cannot be written"};
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // ec is overwritten here and not read again: a failed removal does not change the error
        // returned for the save.
        std::filesystem::remove(temporary, ec);
        return DataError{file, "", "cannot be written"};
    }
    return std::nullopt;
}

} // namespace sk
