/*
 * Sets up a scene for level editing: it builds the stand and wall templates, creates the spawner
 * and the wall holder in one batch, and puts a LevelEditor on top of them. It also raises the log
 * threshold to warnings while it lives, and the destructor puts back the level noted at the start.
 */
#include "levels/editor/LevelEditorScene.h"

#include "engine/core/Scene.h"
#include "levels/LevelSpawner.h"
#include "levels/LevelWallHolder.h"
#include "puzzle/BoxDebug.h"
#include "scene/AuthoredData.h"
#include "scene/LevelSceneSetup.h"
#include "scene/PuzzleSceneSetup.h"

namespace sk {

LevelEditorScene::LevelEditorScene(engine::Scene& scene, const AuthoredData& data, std::filesystem::path levelsFolder,
                                   LevelCheckRules rules)
    : _previousLogLevel(platform::Log::MinLevel()) {
    platform::Log::SetMinLevel(platform::LogLevel::Warning);
    engine::Template stand = MakeRollerHolderTemplate(data.puzzle, data.scene, data.look);
    // Stands in the editor change only by the cover test the editor runs after each edit,
    // never by the game's per-frame freeing.
    stand.components.push_back([](engine::GameObject& object) {
        // Pushed after the template's own components, so that the cover it looks for can already
        // be on the object.
        if (auto* cover = object.GetComponent<BoxDebug>()) cover->SetEnabled(false);
    });
    const engine::Template wall = MakeWallTemplate(data.scene);
    scene.BuildBatch([&] {
        engine::GameObject& level = scene.CreateObject("LevelEditor");
        _spawner = &level.AddComponent<LevelSpawner>();
        _spawner->standTemplate = std::move(stand);
        _spawner->wallTemplate = wall;
        _wallHolder = &scene.CreateObject("LevelWalls").AddComponent<LevelWallHolder>();
        _wallHolder->wallTemplate = wall;
        _spawner->levelWallHolder = _wallHolder;
    });
    // Must follow the batch, which sets the two pointers dereferenced here.
    _editor = std::make_unique<LevelEditor>(*_spawner, *_wallHolder, std::move(levelsFolder), rules);
}

LevelEditorScene::~LevelEditorScene() { platform::Log::SetMinLevel(_previousLogLevel); }

} // namespace sk
