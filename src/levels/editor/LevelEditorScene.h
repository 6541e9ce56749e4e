#pragma once

#include "levels/editor/LevelEditor.h"

#include "platform/Log.h"

#include <filesystem>
#include <memory>

namespace sk::engine {
class Scene;
}

namespace sk {

struct AuthoredData;

// The authoring scene without any look: the level builder with the game's stand template
// (stands with their colliders and cover tests), the wall holder with the wall template, and
// the editor over them. The headless capture and the editor program both start from it.
class LevelEditorScene {
public:
    // Builds the objects into scene; data must outlive it. Lowers the log to warnings for its
    // lifetime.
    LevelEditorScene(engine::Scene& scene, const AuthoredData& data, std::filesystem::path levelsFolder,
                     LevelCheckRules rules);
    ~LevelEditorScene();
    LevelEditorScene(const LevelEditorScene&) = delete;
    LevelEditorScene& operator=(const LevelEditorScene&) = delete;

    LevelEditor& Editor() { return *_editor; }
    LevelSpawner& Spawner() { return *_spawner; }
    LevelWallHolder& WallHolder() { return *_wallHolder; }

private:
    // The puzzle's debug lines are kept quiet while the editor runs its cover tests.
    platform::LogLevel _previousLogLevel;
    LevelSpawner* _spawner = nullptr;
    LevelWallHolder* _wallHolder = nullptr;
    std::unique_ptr<LevelEditor> _editor;
};

} // namespace sk
