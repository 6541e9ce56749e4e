#pragma once

#include "util/DataError.h"

#include <functional>
#include <vector>

namespace sk::engine {
class Dropdown;
class Scene;
class Transform;
}

namespace sk {

struct GameContext;
class CameraController;
class CameraMover;
class ColorSetterManager;
class CylinderBetweenPoints;
class GameManager;
class GameplayController;
class GraphicQualityController;
class PerformanceController;
class GameSettingsHandler;
class HapticManager;
class InputHandler;
class KnitPlacementManager;
class KnitPool;
class LevelEndStateController;
class LevelSpawner;
class LevelWallHolder;
class RollerManager;
class RollerSpawner;
class SaveManager;
class SpawnLevelController;

// The scene-wide components BuildGameScene made, for references between subsystems, the
// harness and tests. Every pointer is set after a build.
struct GameSceneObjects {
    GameManager* gameManager = nullptr;
    GameplayController* gameplayController = nullptr;
    GameSettingsHandler* gameSettingsHandler = nullptr;
    SaveManager* saveManager = nullptr;
    ColorSetterManager* colorSetterManager = nullptr;
    SpawnLevelController* spawnLevelController = nullptr;
    LevelSpawner* levelSpawner = nullptr;
    LevelWallHolder* levelWallHolder = nullptr;
    CameraController* cameraController = nullptr;
    engine::Transform* cameraRig = nullptr;  // carries the virtual cameras and the light
    RollerManager* rollerManager = nullptr;
    LevelEndStateController* levelEndStateController = nullptr;
    RollerSpawner* rollerSpawner = nullptr;
    InputHandler* inputHandler = nullptr;
    KnitPlacementManager* knitPlacementManager = nullptr;
    KnitPool* knitPool = nullptr;
    CylinderBetweenPoints* thread = nullptr;
    CameraMover* cameraMover = nullptr;
    HapticManager* hapticManager = nullptr;
    engine::Dropdown* qualityDropdown = nullptr;  // the settings screen's graphics level; may be null
    GraphicQualityController* graphicQualityController = nullptr;
    PerformanceController* performanceController = nullptr;
    // Authored data the build could not use (a layout lacking an element its screen binds);
    // the owner reports them and does not run the scene.
    std::vector<DataError> errors;
};

// The state of one build: each stage adds its objects and may ask for a resolve step, which
// runs after every stage has added its objects (still inside the build batch, so Awake sees
// the references).
struct GameSceneBuild {
    engine::Scene& scene;
    GameContext& context;
    GameSceneObjects objects;
    std::vector<std::function<void()>> resolvers;

    // Adds a step of the resolve phase; steps run in the order added.
    void OnResolve(std::function<void()> resolve) { resolvers.push_back(std::move(resolve)); }
};

// Builds every authored object of the game scene from the context's data in one build batch:
// the stages below in order, then the resolve steps. The context must outlive the scene, and
// its data must have loaded.
GameSceneObjects BuildGameScene(engine::Scene& scene, GameContext& context);

} // namespace sk
