/*
 * Creates the objects that run the game, each component on an object of its own, and publishes
 * them through build.objects. The gameplay controller needs parts that later stages make, so those
 * links wait in a resolve step. The save manager has a separate function, because it must be
 * created after the other stages.
 */
#include "scene/GameFlowSceneSetup.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameSettingsHandler.h"
#include "game_flow/SaveManager.h"
#include "puzzle/GameplayController.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

namespace sk {

void AddGameFlowObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    GameSceneObjects& objects = build.objects;

    objects.gameManager = &scene.CreateObject("GameManager").AddComponent<GameManager>(context);
    objects.gameManager->gameSettings = &context.data.gameSettings;
    objects.gameplayController = &scene.CreateObject("GameplayController").AddComponent<GameplayController>(context);
    objects.gameSettingsHandler = &scene.CreateObject("GameSettingsHandler").AddComponent<GameSettingsHandler>();
    objects.gameSettingsHandler->gameSettings = &context.data.gameSettings;

    // The list of objects is captured by reference, so the pointers are read when the step runs.
    // Copied now, the camera, level, roller and knit pointers would still be null.
    build.OnResolve([&objects] {
        objects.gameManager->gameplayController = objects.gameplayController;
        objects.gameplayController->cameraController = objects.cameraController;
        objects.gameplayController->spawnLevelController = objects.spawnLevelController;
        objects.gameplayController->rollerManager = objects.rollerManager;
        objects.gameplayController->knitPlacementManager = objects.knitPlacementManager;
    });
}

void AddGameFlowClosingObjects(GameSceneBuild& build) {
    build.objects.saveManager = &build.scene.CreateObject("SaveManager").AddComponent<SaveManager>(build.context);
}

} // namespace sk
