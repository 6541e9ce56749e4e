/*
 * Loads the ordered level records and their file names from a level folder. Load reads the list,
 * then the check rules, then each level in list order, and returns the first error instead of a
 * partly filled catalog. Records and file names are appended in pairs, and CheckLevels relies on
 * the matching indices to name the file of each problem.
 */
#include "levels/LevelCatalog.h"

#include "levels/LevelCheck.h"
#include "levels/LevelDataJson.h"
#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

// A file directly inside the level folder: no folder parts, ending in ".json".
bool IsPlainLevelFileName(const std::string& name) {
    // Both kinds of slash are refused on every platform. The extension must match exactly, so
    // "Level1.JSON" fails, and so does a bare ".json", which counts as a name without an
    // extension.
    return name.find_first_of("/\\") == std::string::npos && std::filesystem::path(name).extension() == ".json";
}

} // namespace

DataResult<LevelCatalog> LevelCatalog::Load(const std::filesystem::path& levelFolder) {
    const std::filesystem::path listPath = levelFolder / "levels.json";
    auto document = JsonRead::ParseFile(listPath);
    if (!document.Ok()) return document.Error();

    const JsonRead root(document.Value(), listPath.generic_string());
    const JsonRead list = root.Field("levels");
    std::vector<std::string> names;
    list.ForEach([&names](const JsonRead& entry) {
        std::string name;
        if (!entry.Read(name)) return;
        if (!IsPlainLevelFileName(name)) {
            entry.Fail("\"" + name + "\" is not the name of a .json file in the level folder");
            return;
        }
        names.push_back(name);
    });
    // Skipped after an earlier failure, because a refused entry also shortens the list and the
    // count would mislead.
    if (!root.Failed() && names.size() < static_cast<std::size_t>(MinimumLevelCount)) {
        list.Fail("lists " + std::to_string(names.size()) + " levels; the game needs at least " +
                  std::to_string(MinimumLevelCount));
    }
    if (root.Failed()) return *root.Error();
    const DataResult<LevelCheckRules> rules = LevelCheckRules::Load(levelFolder / "level_check.json");
    if (!rules.Ok()) return rules.Error();

    LevelCatalog catalog;
    for (const std::string& name : names) {
        const std::filesystem::path path = levelFolder / name;
        // Only the limits can stop a load; the consistency checks are left to CheckLevels, which
        // collects problems without rejecting a level.
        auto level = LoadCheckedLevel(path, rules.Value().limits);
        if (!level.Ok()) return level.Error();
        catalog._levels.push_back(std::move(level.Value()));
        catalog._files.push_back(path.generic_string());
    }
    return catalog;
}

std::vector<DataError> LevelCatalog::CheckLevels(const LevelCheckRules& rules) const {
    std::vector<DataError> problems;
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        auto found = CheckLevel(_levels[i], _files[i], rules);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

} // namespace sk
