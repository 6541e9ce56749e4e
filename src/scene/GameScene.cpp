/*
 * Assembles the whole game scene in one batch by passing a shared build state through the stages.
 * Each stage adds objects and records what others need, and the queued resolve steps then link
 * them.
 */
#include "scene/GameScene.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "scene/AudioSceneSetup.h"
#include "scene/CameraSceneSetup.h"
#include "scene/EconomySceneSetup.h"
#include "scene/GameFlowSceneSetup.h"
#include "scene/KnitSceneSetup.h"
#include "scene/LeaderboardSceneSetup.h"
#include "scene/LevelSceneSetup.h"
#include "scene/PaletteSceneSetup.h"
#include "scene/PuzzleSceneSetup.h"
#include "scene/RetentionSceneSetup.h"
#include "scene/ScreenSceneSetup.h"
#include "scene/TutorialSceneSetup.h"

namespace sk {

GameSceneObjects BuildGameScene(engine::Scene& scene, GameContext& context) {
    GameSceneBuild build{scene, context, {}, {}};
    scene.BuildBatch([&] {
        // Stages, one per subsystem; a new subsystem adds its line here.
        AddGameFlowObjects(build);
        AddPaletteObjects(build);
        AddLevelObjects(build);
        // Must come before the knit stage, which attaches its mover to the camera rig, and the
        // economy stage, which reads the camera controller.
        AddCameraObjects(build);
        AddPuzzleObjects(build);
        AddKnitObjects(build);
        AddTutorialObjects(build);
        if (context.audio) AddAudioObjects(build, *context.audio);
        AddHapticObjects(build);
        AddScreenObjects(build);
        AddEconomyObjects(build);
        AddRetentionObjects(build);
        AddLeaderboardObjects(build);
        AddGameFlowClosingObjects(build);
        // References between the stages' objects, before any Awake.
        for (const auto& resolve : build.resolvers) resolve();
    });
    // Resolve steps may refer to build.objects, which ends with this function, so they must all
    // have run by now.
    return build.objects;
}

} // namespace sk
