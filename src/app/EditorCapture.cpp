/*
 * Runs one load and save of a level through the editing scene, and turns an editor's level
 * argument into a path. Run goes through authored data, check rules, Open and SaveTo in that
 * order; the first failure is written to err, skips the steps after it and gives exit code 1.
 * ResolveLevel stands apart from Run and builds no scene.
 */
#include "app/EditorCapture.h"

#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Scene.h"
#include "levels/editor/LevelEditorScene.h"
#include "scene/AuthoredData.h"
#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <vector>

namespace sk {

int EditorCapture::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? App::DefaultDataDir() : std::filesystem::path(options.dataDir);
    // The stand and wall templates (colliders, cover test) come from the authored data.
    DataResult<AuthoredData> data = AuthoredData::Load(dataDir);
    if (!data.Ok()) {
        err << "spoolknit: " << data.Error().ToString() << '\n';
        return 1;
    }
    DataResult<LevelCheckRules> rules = LevelCheckRules::Load(dataDir / "levels" / "level_check.json");
    if (!rules.Ok()) {
        err << "spoolknit: " << rules.Error().ToString() << '\n';
        return 1;
    }
    int code = 0;
    {
        engine::Scene scene;
        LevelEditorScene authoring(scene, data.Value(), dataDir / "levels", rules.Value());
        LevelEditor& editor = authoring.Editor();
        if (!editor.Open(options.captureIn)) {
            err << "spoolknit: capture: " << editor.Status() << '\n';
            code = 1;
        } else if (!editor.SaveTo(options.captureOut)) {
            err << "spoolknit: capture: " << editor.Status() << '\n';
            code = 1;
        } else {
            out << editor.Status() << '\n';
        }
        // Empties the scene while authoring, which was built on it, still exists. At the end of
        // the block authoring is destroyed first and the scene after it.
        scene.Clear();
    }
    return code;
}

std::optional<std::filesystem::path> EditorCapture::ResolveLevel(const std::filesystem::path& dataDir,
                                                                 const std::string& level, std::string& error) {
    const std::optional<int> parsed = engine::ParseNumber<int>(level);
    // Text that is no number is returned as it stands, so a relative path counts from the working
    // directory and not from dataDir.
    if (!parsed) return std::filesystem::path(level);
    const int number = *parsed;
    const std::filesystem::path folder = dataDir / "levels";
    // Only the list is read, so a level that no longer loads can still be opened and mended.
    DataResult<JsonRead::Json> document = JsonRead::ParseFile(folder / "levels.json");
    if (!document.Ok()) {
        error = document.Error().ToString();
        return std::nullopt;
    }
    const JsonRead root(document.Value(), (folder / "levels.json").generic_string());
    std::vector<std::string> files;
    root.ReadField("levels", files);
    if (root.Failed()) {
        error = root.Error()->ToString();
        return std::nullopt;
    }
    // Levels count from 1: with 40 entries, 40 is files[39] and 41 is refused. Testing for less
    // than 1 first keeps a negative number out of the unsigned cast.
    if (number < 1 || static_cast<std::size_t>(number) > files.size()) {
        error = "no level " + level + " (levels.json lists " + std::to_string(files.size()) + ")";
        return std::nullopt;
    }
    const std::string& file = files[static_cast<std::size_t>(number - 1)];
    const std::filesystem::path name(file);
    // Keeps the result directly inside levels/: an entry such as a/b.json differs from its own
    // filename() and is refused. The backslash has its own test because it separates folders only
    // on Windows.
    if (name.filename() != name || name.extension() != ".json" || file.find('\\') != std::string::npos) {
        error = "levels.json entry '" + file + "' is not a plain .json file name";
        return std::nullopt;
    }
    return folder / files[static_cast<std::size_t>(number - 1)];
}

} // namespace sk
