/*
 * Builds the game scene in one batch: each stage receives the same build record and adds its own
 * subsystem's objects to the scene. Callbacks collected in the record run after the last stage, so
 * a reference may point to an object that a later stage makes. The objects gathered in the record
 * are then returned to the caller.
 */
#include "game_flow/GameScene.h"

#include "audio/AudioSceneSetup.h"
#include "economy/EconomySceneSetup.h"
#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameFlowSceneSetup.h"
#include "input_camera/CameraSceneSetup.h"
#include "leaderboard/LeaderboardSceneSetup.h"
#include "levels/LevelSceneSetup.h"
#include "puzzle/KnitSceneSetup.h"
#include "puzzle/PaletteSceneSetup.h"
#include "puzzle/PuzzleSceneSetup.h"
#include "puzzle/TutorialSceneSetup.h"
#include "retention/RetentionSceneSetup.h"
#include "screens/ScreenSceneSetup.h"

namespace sk {

GameSceneObjects BuildGameScene(engine::Scene& scene, GameContext& context) {
    GameSceneBuild build{scene, context, {}, {}};
    scene.BuildBatch([&] {
        // Stages, one per subsystem; a new subsystem adds its line here.
        AddGameFlowObjects(build);
        AddPaletteObjects(build);
        AddLevelObjects(build);
        AddCameraObjects(build);
        AddPuzzleObjects(build);
        AddKnitObjects(build);
        AddTutorialObjects(build);
        // Without audio in the context this stage is skipped, so a finished scene may hold no
        // audio objects.
        if (context.audio) AddAudioObjects(build, *context.audio);
        AddScreenObjects(build);
        AddEconomyObjects(build);
        AddRetentionObjects(build);
        AddLeaderboardObjects(build);
        AddGameFlowClosingObjects(build);
        // References between the stages' objects, before any Awake.
        for (const auto& resolve : build.resolvers) resolve();
    });
    // Read after the batch has ended, when the stages and resolvers have filled it.
    return build.objects;
}

} // namespace sk
