/*
 * Creates the puzzle's part of the game scene in two phases. AddPuzzleObjects first makes the
 * roller manager, level end, input, chest and counter, links them where both ends exist, and
 * publishes pointers to the main ones in build.objects. The callback given to OnResolve later
 * fills in the controllers that come from build.objects, and hands one stand template to both the
 * chest and the level spawner. Sound and haptics reach the manager as callbacks, which look up
 * their controllers at the moment of use.
 */
#include "puzzle/PuzzleSceneSetup.h"

#include "audio/AudioController.h"
#include "audio/HapticManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameScene.h"
#include "game_flow/GameplayController.h"
#include "game_flow/PlayerPrefKeys.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/CameraController.h"
#include "input_camera/InputHandler.h"
#include "input_camera/VirtualCamera.h"
#include "levels/AuthoredData.h"
#include "levels/LevelSpawner.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/ParticleColor.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerColor.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"
#include "puzzle/RollerSpawnerCountAnimation.h"
#include "puzzle/SewingChest.h"
#include "puzzle/TutorialCheckManager.h"
#include "platform/IHaptics.h"

#include <memory>

namespace sk {

namespace {

// The puzzle's sound requests on the sound-effect controller (silent without one).
void PlayPuzzleSound(PuzzleSound sound) {
    // Looked up on each request, not stored, so a controller that appears or goes away later is
    // respected.
    AudioController* audio = AudioController::Instance;
    if (!audio) return;
    switch (sound) {
    case PuzzleSound::SelectRoller: audio->RequestAudio(AudioType::SelectRoller); break;
    case PuzzleSound::SelectWrongRoller: audio->RequestAudio(AudioType::SelectWrongRoller); break;
    case PuzzleSound::RollerDestroy: audio->RequestAudio(AudioType::RollerDestroy); break;
    // Knitting runs two loops side by side, so KnitLoopStop has to end both; stopping one would
    // leave the other playing.
    case PuzzleSound::KnitLoopStart:
        audio->PlayLoop(AudioType::Knit);
        audio->PlayOtherLoop(AudioType::RevealRoller);
        break;
    case PuzzleSound::KnitLoopStop:
        audio->StopLoop();
        audio->StopOtherLoop();
        break;
    }
}

} // namespace

namespace {

// Makes a new material on each call. Callers that want stands to share one must keep the returned
// pointer, as MakeRollerHolderTemplate does.
std::shared_ptr<engine::Material> Tinted(const char* shader, const glm::vec4& color) {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor("_Color", color);
    return material;
}

engine::AnimationClip ChestClip(const ChestTuning& chest) {
    engine::AnimationClip clip;
    clip.name = "spawn";
    clip.length = chest.clipLength;
    // The chest bobs up as it opens and settles as the stand leaves.
    engine::AnimationTrack bob;
    bob.property = engine::AnimatedProperty::LocalScale;
    // At releaseTime the chest is 12% wider and deeper and 10% lower, then returns to its own
    // size. The keys are written in time order, which holds while releaseTime lies between 0 and
    // clipLength.
    bob.keys = {{0.0f, glm::vec3(1.0f)},
                {chest.releaseTime, glm::vec3(1.12f, 0.9f, 1.12f)},
                {chest.clipLength, glm::vec3(1.0f)}};
    clip.tracks.push_back(bob);
    // Fires at the same moment as the squashed key, so tuning releaseTime shifts the pose and the
    // release together.
    clip.events.push_back({chest.releaseTime, "Spawn"});
    return clip;
}

engine::AnimationClip CounterClip(const ChestTuning& chest) {
    engine::AnimationClip clip;
    clip.name = "spawn";
    clip.length = chest.counterPopTime;
    engine::AnimationTrack pop;
    pop.property = engine::AnimatedProperty::LocalScale;
    // The peak sits at half the clip: a counterPopTime of 0.3 reaches counterPopScale at 0.15 and
    // is back to 1 at 0.3.
    pop.keys = {{0.0f, glm::vec3(1.0f)},
                {chest.counterPopTime * 0.5f, glm::vec3(chest.counterPopScale)},
                {chest.counterPopTime, glm::vec3(1.0f)}};
    clip.tracks.push_back(pop);
    return clip;
}

} // namespace

// Describes a stand as a tree: the holder at the root, a spool with its sleeve, and two sparks.
// The three materials are made once here and captured by shared pointer, so stands built from the
// template share them. Tuning values are captured by copy, so the template does not depend on
// puzzle or scene after the call.
engine::Template MakeRollerHolderTemplate(const PuzzleConfig& puzzle, const SceneConfig& scene) {
    auto rainbow = std::make_shared<engine::Material>("YarnRainbow");
    auto freeMaterial = Tinted("Lit", glm::vec4(0.93f, 0.86f, 0.74f, 1.0f));
    auto coveredMaterial = Tinted("Lit", glm::vec4(0.55f, 0.52f, 0.5f, 1.0f));

    engine::Template stand;
    stand.name = "RollerHolder";
    stand.With<RollerHolder>([rainbow, unwrap = puzzle.stand.unwrapTime](RollerHolder& holder) {
        holder.rainbowMaterial = rainbow;
        holder.unwrapTime = unwrap;
    });
    stand.With<engine::BoxCollider>([size = scene.standColliderSize](engine::BoxCollider& box) { box.size = size; });
    // Pushed as a function of the object because BoxDebug receives its tuning as a constructor
    // argument, whereas With sets fields on a component that was already made.
    stand.components.push_back([tuning = puzzle.boxDebug](engine::GameObject& object) { object.AddComponent<BoxDebug>(tuning); });
    stand.With<engine::Animator>();

    engine::Template spool;
    spool.name = "Spool";
    spool.localPosition = puzzle.stand.spoolCenter;
    // Renderer and Roller are added in one function because the roller needs the address of the
    // renderer on its own object, which exists only once that object is being built.
    spool.components.push_back([tuning = puzzle.roller, freeMaterial, coveredMaterial](engine::GameObject& object) {
        auto& body = object.AddComponent<engine::MeshRenderer>();
        auto& roller = object.AddComponent<Roller>(tuning);
        roller._spoolMeshRenderer = &body;
        roller._enableToPickMaterial = freeMaterial;
        roller._disableToPickMaterial = coveredMaterial;
    });
    // A fresh material is assigned for each spool, so recolouring one does not touch the others,
    // unlike the shared free and covered materials above.
    spool.With<RollerColor>([](RollerColor& color) { color.mat = engine::Material("Yarn"); });
    spool.With<engine::BoxCollider>(
        [size = puzzle.stand.spoolColliderSize](engine::BoxCollider& box) { box.size = size; });
    engine::Template sleeve;
    sleeve.name = "Sleeve";
    spool.AddChild(sleeve);
    // The children are locals of this function, so finish each one before adding it: the sleeve
    // joins the spool first, then the complete spool joins the stand.
    stand.AddChild(spool);

    // The two sparks differ only in name, which is what tells the first colour's spark from the
    // second's.
    for (const char* name : {"SparkFirst", "SparkSecond"}) {
        engine::Template spark;
        spark.name = name;
        spark.With<ParticleColor>();
        stand.AddChild(spark);
    }
    return stand;
}

// Runs before the other controllers can be relied on, so it sets just the links between its own
// objects and leaves the rest to the resolve callback. The references it passes on point into the
// scene, the build and the context, which must still exist when the callbacks run.
void AddPuzzleObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    const PuzzleConfig& config = context.data.puzzle;

    engine::GameObject& puzzle = scene.CreateObject("Puzzle");
    auto& manager = puzzle.AddComponent<RollerManager>();
    auto& levelEnd = puzzle.AddComponent<LevelEndStateController>();
    auto& input = puzzle.AddComponent<InputHandler>();
    puzzle.AddComponent<TutorialCheckManager>();
    engine::GameObject& spot = scene.CreateObject("KnittingSpot");
    spot.transform().SetPosition(config.rollerMoveTarget);
    manager.rollerMoveTarget = &spot.transform();

    engine::GameObject& chestObject = scene.CreateObject("SewingChest");
    chestObject.transform().SetPosition(config.chest.position);
    auto& chest = chestObject.AddComponent<RollerSpawner>();
    auto& chestAnimator = chestObject.AddComponent<engine::Animator>();
    chestAnimator.clips.push_back(ChestClip(config.chest));
    // Binds the trigger to the clip by name, so the second string must match the name set in
    // ChestClip. The counter uses the same names, but on its own animator with its own clip.
    chestAnimator.BindTrigger("spawn", "spawn");
    chest._animator = &chestAnimator;
    chestObject.AddComponent<SewingChest>()._rollerSpawner = &chest;
    chestObject.AddComponent<engine::BoxCollider>().size = config.chest.colliderSize;
    // The path's points are children of the chest, so moving the chest afterwards carries them
    // along.
    auto point = [&](const char* name, const glm::vec3& position) {
        engine::GameObject& node = scene.CreateObject(name, &chestObject.transform());
        node.transform().SetPosition(position);
        return &node.transform();
    };
    chest.startPoint = point("StartPoint", config.chest.startPoint);
    chest.endPoint = point("EndPoint", config.chest.endPoint);
    chest.controlPoint = point("ControlPoint", config.chest.controlPoint);
    engine::GameObject& counter = scene.CreateObject("ChestCounter", &chestObject.transform());
    auto& counterAnimator = counter.AddComponent<engine::Animator>();
    counterAnimator.clips.push_back(CounterClip(config.chest));
    counterAnimator.BindTrigger("spawn", "spawn");
    chest._rollerSpawnerCountAnimation = &counter.AddComponent<RollerSpawnerCountAnimation>();
    manager.SetRollerSpawner(&chest);

    // With a HapticManager the request is left to it. Without one the player's vibration setting
    // is checked here, and a platform without haptics does nothing. The context is captured by
    // reference, so it must outlive the manager and the chest, which both keep this callback.
    auto lightImpact = [&context] {
        if (HapticManager::Instance) {
            HapticManager::Haptic(platform::HapticPulse::LightImpact);
        } else if (context.prefs.GetIsVibrationEnabled() && context.services.haptics) {
            context.services.haptics->LightImpact();
        }
    };
    manager.feedback.sound = PlayPuzzleSound;
    manager.feedback.lightImpact = lightImpact;
    chest.lightImpact = lightImpact;

    build.objects.rollerManager = &manager;
    build.objects.levelEndStateController = &levelEnd;
    build.objects.rollerSpawner = &chest;
    build.objects.inputHandler = &input;

    build.OnResolve([&build, &manager, &levelEnd, &input, &chest, &config] {
        // Read here and not earlier, because pointers such as gameplayController may still be null
        // while the scene's parts are being added.
        GameSceneObjects& objects = build.objects;
        manager.gameplayController = objects.gameplayController;
        manager.spawnLevelController = objects.spawnLevelController;
        manager.cameraController = objects.cameraController;
        levelEnd.gameplayController = objects.gameplayController;
        levelEnd.spawnLevelController = objects.spawnLevelController;
        levelEnd.rollerManager = &manager;
        input.gameplayController = objects.gameplayController;
        input.rollerManager = &manager;
        chest.gameplayController = objects.gameplayController;
        chest.spawnLevelController = objects.spawnLevelController;
        chest.rollerManager = &manager;
        chest.levelEndStateController = &levelEnd;
        engine::Template stand = MakeRollerHolderTemplate(config, build.context.data.scene);
        // Copied to the chest first and then moved to the spawner; the other order would give the
        // chest a moved-from template. Without a level spawner the chest still gets its copy.
        chest.standTemplate = stand;
        if (objects.levelSpawner) objects.levelSpawner->standTemplate = std::move(stand);

        // Taps and the chest are cast through the real camera that the brain moves.
        CameraController* rig = objects.cameraController;
        // Adds a camera only when the brain's object has none, so an existing camera keeps its
        // settings. A missing rig or brain skips the step.
        if (rig && rig->brain && !rig->brain->GetComponent<engine::Camera>()) {
            auto& camera = rig->brain->gameObject().AddComponent<engine::Camera>();
            // Copies the lens of the game's virtual camera into the new one; without a gameCamera
            // the new camera keeps its default lens.
            if (rig->gameCamera) {
                camera.fieldOfView = rig->gameCamera->lens.fieldOfView;
                camera.nearClipPlane = rig->gameCamera->lens.nearClipPlane;
                camera.farClipPlane = rig->gameCamera->lens.farClipPlane;
            }
        }
    });
}

} // namespace sk
