#include "scene/KnitSceneSetup.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/CameraMover.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/DownWardsMover.h"
#include "puzzle/GameplayController.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/KnitPool.h"
#include "puzzle/PuzzleVisuals.h"
#include "puzzle/RollerManager.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

namespace sk {

void AddKnitObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    const AuthoredData& data = build.context.data;
    const KnitConfig& config = data.knit;
    const PuzzleLook& look = data.look;

    engine::GameObject& poolObject = scene.CreateObject("KnitPool");
    auto& pool = poolObject.AddComponent<KnitPool>();
    pool.poolSize = config.knitPoolSize;
    pool.poolObject = StitchTemplate(look, config.stitch);
    pool.poolParent = &poolObject.transform();

    // The grid's object is the panel's origin; it follows the camera so the panel keeps its
    // place on screen on every floor.
    engine::GameObject& gridObject = scene.CreateObject("KnitPlacementManager");
    gridObject.transform().SetPosition(look.layout.gridOrigin);
    gridObject.AddComponent<DownWardsMover>();
    auto& grid = gridObject.AddComponent<KnitPlacementManager>(config.grid);
    grid.SetOffsetTransform(&gridObject.transform());
    engine::GameObject& parentObject = scene.CreateObject("KnitPlacementParent", &gridObject.transform());
    auto& parent = parentObject.AddComponent<KnitPlacementParent>(config.parent);
    parent.knitPlacementManager = &grid;
    grid.knitPlacementParent = &parent;

    engine::GameObject& threadObject = scene.CreateObject("CylinderBetweenPoints");
    CylinderBetweenPoints& thread = BuildThreadVisual(threadObject, look);
    thread.radialSegments = config.thread.radialSegments;
    thread.ropeOffset = config.thread.ropeOffset;
    thread.radiusForHelixObject = config.thread.radiusForHelixObject;
    thread.heightPerTurn = config.thread.heightPerTurn;
    thread.turns = config.thread.turns;
    thread.stepsPerTurn = config.thread.stepsPerTurn;

    // The mover rides on the rig that carries the virtual cameras.
    CameraMover* mover = nullptr;
    if (build.objects.cameraRig)
        mover = &build.objects.cameraRig->gameObject().AddComponent<CameraMover>(config.camera);

    GameSceneObjects& objects = build.objects;
    objects.knitPlacementManager = &grid;
    objects.knitPool = &pool;
    objects.thread = &thread;
    objects.cameraMover = mover;

    build.OnResolve([&objects, &grid, &pool, mover, &data] {
        GameplayController* gameplay = objects.gameplayController;
        SpawnLevelController* levels = objects.spawnLevelController;
        RollerManager* manager = objects.rollerManager;
        if (gameplay) {
            gameplay->knitPool = &pool;
            grid.links.getKnitFromPool = [gameplay](const glm::vec3& at) { return gameplay->GetKnitFromPool(at); };
            grid.links.sendToKnitPool = [gameplay](Knit* knit) { gameplay->SendToKnitPool(knit); };
        }
        if (levels) grid.links.levelData = [levels] { return &levels->GetLevelSpawnData(); };
        if (manager) {
            grid.links.setLastColorType = [manager](ColorTypes color) { manager->SetLastColorType(color); };
            // Only the flag: a level load must not take the gameplay lock.
            grid.links.clearIsEmpty = [manager] { manager->isEmpty = false; };
        }
        grid.links.palette = &data.palette;
        if (ColorSetterManager* patterns = objects.colorSetterManager)
            grid.links.showPatterns = [patterns] { return patterns->ColorBlindYarn(); };

        if (!mover) return;
        mover->levelData = grid.links.levelData;
        if (gameplay) {
            mover->isActive = [gameplay] { return gameplay->IsActive(); };
            mover->isActiveState = [gameplay](bool state) { gameplay->IsActiveState(state); };
        }
        if (manager) mover->canSeeAnyRollerHolder = [manager] { return manager->CanSeeAnyRollerHolder(); };
    });
}

} // namespace sk
