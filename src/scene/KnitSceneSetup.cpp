/*
 * Builds the stitch pool, the knit grid with its parent object, the thread and the camera mover,
 * then records them in build.objects. Settings come from the knit config and the shared look.
 * Links to the gameplay, level, roller and colour objects are set in a resolve step, once every
 * stage has run.
 */
#include "scene/KnitSceneSetup.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/CameraMover.h"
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
    // The grid's object is placed before its components and its child are added, so they start
    // from the authored origin.
    gridObject.transform().SetPosition(look.layout.gridOrigin);
    gridObject.AddComponent<DownWardsMover>();
    auto& grid = gridObject.AddComponent<KnitPlacementManager>(config.grid);
    grid.SetOffsetTransform(&gridObject.transform());
    // Being a child of the grid's object, the parent object moves along with it.
    engine::GameObject& parentObject = scene.CreateObject("KnitPlacementParent", &gridObject.transform());
    auto& parent = parentObject.AddComponent<KnitPlacementParent>(config.parent);
    // The two components point at each other, so both must exist before either link is set.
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
    // The rig comes from the camera stage. Without it no mover is made, and the null is stored and
    // checked again in the resolve step.
    if (build.objects.cameraRig)
        mover = &build.objects.cameraRig->gameObject().AddComponent<CameraMover>(config.camera);

    GameSceneObjects& objects = build.objects;
    objects.knitPlacementManager = &grid;
    objects.knitPool = &pool;
    objects.thread = &thread;
    objects.cameraMover = mover;

    // Objects are read by reference to see the final pointers, while the mover is a local variable
    // and has to be copied.
    build.OnResolve([&objects, &grid, &pool, mover, &data] {
        GameplayController* gameplay = objects.gameplayController;
        SpawnLevelController* levels = objects.spawnLevelController;
        RollerManager* manager = objects.rollerManager;
        // The pool goes to both the gameplay controller and the grid, so they share the same
        // stitches.
        if (gameplay) gameplay->knitPool = &pool;
        grid.knitPool = &pool;
        grid.rollerManager = manager;
        grid.palette = &data.palette;
        grid.colorSetterManager = objects.colorSetterManager;

        // This return skips only the mover's links, so links that do not concern the mover belong
        // above it.
        if (!mover) return;
        mover->gameplayController = gameplay;
        mover->spawnLevelController = levels;
    });
}

} // namespace sk
