/*
 * Creates the level manager, the wall holder and the level text, and links them by pointers. The
 * two template functions describe a stand and a wall as lists of components, with box sizes copied
 * out of the scene config. AddLevelObjects publishes the controller, spawner and wall holder in
 * build.objects, where other stages pick them up and may change their templates.
 */
#include "scene/LevelSceneSetup.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game_flow/GameContext.h"
#include "levels/LevelSpawner.h"
#include "levels/LevelStand.h"
#include "levels/LevelTextSetter.h"
#include "levels/LevelWall.h"
#include "levels/LevelWallHolder.h"
#include "levels/SpawnLevelController.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

namespace sk {

engine::Template MakeStandTemplate(const SceneConfig& config) {
    engine::Template stand;
    stand.name = "RollerHolder";
    stand.With<LevelStand>();
    stand.With<engine::BoxCollider>([size = config.standColliderSize](engine::BoxCollider& box) { box.SetSize(size); });
    return stand;
}

engine::Template MakeWallTemplate(const SceneConfig& config) {
    engine::Template wall;
    wall.name = "LevelWall";
    wall.With<LevelWall>();
    wall.With<engine::BoxCollider>([size = config.wallColliderSize](engine::BoxCollider& box) { box.SetSize(size); });
    return wall;
}

void AddLevelObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    GameSceneObjects& objects = build.objects;

    engine::GameObject& levelObject = scene.CreateObject("LevelManager");
    objects.spawnLevelController = &levelObject.AddComponent<SpawnLevelController>(context);
    // The controller gets the addresses of the context's level lists, so the context's data must
    // outlive it.
    objects.spawnLevelController->levels = &context.data.levels.Levels();
    objects.spawnLevelController->levelFiles = &context.data.levels.Files();
    objects.levelSpawner = &levelObject.AddComponent<LevelSpawner>();
    objects.levelSpawner->standTemplate = MakeStandTemplate(context.data.scene);
    objects.levelSpawner->wallTemplate = MakeWallTemplate(context.data.scene);
    objects.spawnLevelController->levelSpawner = objects.levelSpawner;

    objects.levelWallHolder = &scene.CreateObject("LevelWalls").AddComponent<LevelWallHolder>();
    // The holder has a wall template of its own, separate from the spawner's. A change to how
    // walls are made has to be applied to both.
    objects.levelWallHolder->wallTemplate = MakeWallTemplate(context.data.scene);
    objects.levelWallHolder->spawnLevelController = objects.spawnLevelController;
    objects.levelSpawner->levelWallHolder = objects.levelWallHolder;

    scene.CreateObject("LevelText").AddComponent<LevelTextSetter>(context);
}

} // namespace sk
