/*
 * Adds a level to a folder in two writes: the level's own file, then the name list that mentions
 * it. SaveAsset reads the list and checks the folder before it writes anything, takes a name from
 * NextFreeLevelFile, saves the record, and replaces the list with a copy that has the name at its
 * end. Nothing is kept between calls, so the files on disk decide the result.
 */
#include "levels/editor/LevelAssetStore.h"

#include "levels/LevelDataJson.h"
#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

namespace sk {

namespace {

constexpr const char* ListFile = "levels.json";

std::string LevelFileName(int number) { return "Level" + std::to_string(number) + ".json"; }

// The file names of levels.json, or its problem; empty when the file does not exist.
DataResult<std::vector<std::string>> ReadList(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::vector<std::string>{};
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    const JsonRead root(document.Value(), path.generic_string());
    std::vector<std::string> names;
    root.ReadField("levels", names);
    if (root.Failed()) return *root.Error();
    return names;
}

// Same layout as the shipped list: one name a line.
std::string WriteList(const std::vector<std::string>& names) {
    std::string out = "{\n  \"levels\": [";
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i ? ",\n    " : "\n    ") + nlohmann::json(names[i]).dump();
    out += names.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Writes beside the target and renames over it, so a reader meets the old text or the new one, not
// half of it.
bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk shows in the stream's state before the
        // rename.
        out.close();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

} // namespace

std::string LevelAssetStore::NextFreeLevelFile(const std::filesystem::path& folder) {
    std::error_code ec;
    // The first gap wins: with Level1 and Level3 on disk the result is Level2.json.
    for (int number = 1;; ++number) {
        const std::string name = LevelFileName(number);
        if (!std::filesystem::exists(folder / name, ec)) return name;
    }
}

DataResult<std::string> LevelAssetStore::SaveAsset(const LevelData& level, const std::filesystem::path& folder) {
    const std::filesystem::path listPath = folder / ListFile;
    auto list = ReadList(listPath);
    if (!list.Ok()) return list.Error();
    std::error_code ec;
    // A missing folder gets this far, because ReadList takes a missing list as an empty one.
    if (!std::filesystem::is_directory(folder, ec)) return DataError{folder.generic_string(), "", "is not a folder"};

    const std::string name = NextFreeLevelFile(folder);
    const std::filesystem::path path = folder / name;
    // The level goes first, so the list does not come to name a file that was never written.
    if (auto error = LevelDataJson::Save(level, path)) return *error;
    std::vector<std::string> names = std::move(list.Value());
    names.push_back(name);
    if (!WriteWhole(listPath, WriteList(names))) {
        std::filesystem::remove(path, ec);
        return DataError{listPath.generic_string(), "", "cannot be written"};
    }
    return name;
}

} // namespace sk
