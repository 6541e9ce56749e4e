/*
 * Builds the puzzle's part of the scene: the stand template, the managers, the knitting spot, the
 * sewing chest with its counter and sparkle, the yarn particles and the marks for tall levels.
 * Construction happens in two steps. AddPuzzleObjects first creates its own objects and publishes
 * them in build.objects, then registers a resolve callback that links them to controllers made by
 * other stages. That callback also replaces the level spawner's plain stand template and adds the
 * shelf look to both wall templates.
 */
#include "scene/PuzzleSceneSetup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "game_flow/GameContext.h"
#include "game_flow/PlayerPrefKeys.h"
#include "levels/LevelSpawner.h"
#include "levels/LevelWallHolder.h"
#include "platform/Log.h"
#include "puzzle/BelowHint.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/ChestCounterVisual.h"
#include "puzzle/DownWardsMover.h"
#include "puzzle/GameplayController.h"
#include "puzzle/InputHandler.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/ParticleColor.h"
#include "puzzle/PuzzleLook.h"
#include "puzzle/PuzzleVisuals.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerColor.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"
#include "puzzle/RollerSpawnerCountAnimation.h"
#include "puzzle/SewingChest.h"
#include "puzzle/ShelfDepth.h"
#include "puzzle/TutorialCheckManager.h"
#include "puzzle/YarnParticles.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "util/SpriteAnimator.h"

#include <memory>

namespace sk {

namespace {

engine::AnimationClip ChestClip(const ChestTuning& chest) {
    engine::AnimationClip clip;
    clip.name = "spawn";
    clip.length = chest.clipLength;
    // The chest bobs up as it opens and settles as the stand leaves.
    engine::AnimationTrack bob;
    bob.property = engine::AnimatedProperty::LocalScale;
    bob.keys = {{0.0f, glm::vec3(1.0f)},
                {chest.releaseTime, chest.releaseBob},
                {chest.clipLength, glm::vec3(1.0f)}};
    clip.tracks.push_back(bob);
    clip.events.push_back({chest.releaseTime, "Spawn"});
    return clip;
}

// The pop peaks at half its time, so a counterPopTime of 0.2 reaches counterPopScale at 0.1. It
// starts and ends at scale 1, so repeated plays do not leave the counter larger or smaller.
engine::AnimationClip CounterClip(const ChestTuning& chest) {
    engine::AnimationClip clip;
    clip.name = "spawn";
    clip.length = chest.counterPopTime;
    engine::AnimationTrack pop;
    pop.property = engine::AnimatedProperty::LocalScale;
    pop.keys = {{0.0f, glm::vec3(1.0f)},
                {chest.counterPopTime * 0.5f, glm::vec3(chest.counterPopScale)},
                {chest.counterPopTime, glm::vec3(1.0f)}};
    clip.tracks.push_back(pop);
    return clip;
}

} // namespace

// Sizes, tunings and the rainbow material are copied into the setup functions, but look is
// captured by reference. It must therefore outlive each copy of the template, including the ones
// kept by the chest and the level spawner.
engine::Template MakeRollerHolderTemplate(const PuzzleConfig& puzzle, const SceneConfig& scene, const PuzzleLook& look) {
    engine::Template stand;
    stand.name = "RollerHolder";
    stand.With<RollerHolder>([rainbow = look.rainbowMaterial, unwrap = puzzle.stand.unwrapTime](RollerHolder& holder) {
        holder.rainbowMaterial = rainbow;
        holder.unwrapTime = unwrap;
    });
    stand.With<engine::BoxCollider>([size = scene.standColliderSize](engine::BoxCollider& box) { box.SetSize(size); });
    // BoxDebug takes its tuning as a constructor argument, so it is added through a plain
    // component step; the other parts are set up after they have been created.
    stand.components.push_back([tuning = puzzle.boxDebug](engine::GameObject& object) { object.AddComponent<BoxDebug>(tuning); });
    stand.With<engine::Animator>();
    stand.components.push_back([&look](engine::GameObject& object) { BuildStandVisual(object, look); });

    engine::Template spool;
    spool.name = "Spool";
    spool.localPosition = puzzle.stand.spoolCenter;
    // The visual has to be built first, because the roller and its colour component are given the
    // renderers and the sleeve that it returns.
    spool.components.push_back([tuning = puzzle.roller, &look](engine::GameObject& object) {
        const SpoolVisual visual = BuildSpoolVisual(object, look);
        auto& roller = object.AddComponent<Roller>(tuning);
        roller._spoolMeshRenderer = visual.body;
        roller._sleeveObject = visual.sleeve;
        roller._enableToPickMaterial = look.enableToPickMaterial;
        roller._disableToPickMaterial = look.disableToPickMaterial;
        auto& color = object.AddComponent<RollerColor>();
        // Copies the material's value, so look.yarnMaterial has to be set by the time a stand is
        // made from this template.
        color.mat = *look.yarnMaterial;
        color.yarnRenderer = visual.yarn;
    });
    spool.With<engine::BoxCollider>(
        [size = puzzle.stand.spoolColliderSize](engine::BoxCollider& box) { box.SetSize(size); });
    // The spool is a child with a collider of its own, besides the larger structure's box on the
    // stand itself, and spoolCenter is its position relative to the stand.
    stand.AddChild(spool);

    for (const char* name : {"SparkFirst", "SparkSecond"}) {
        engine::Template spark;
        spark.name = name;
        spark.With<ParticleColor>();
        stand.AddChild(spark);
    }
    return stand;
}

void AddPuzzleObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    const PuzzleConfig& config = context.data.puzzle;
    const PuzzleLook& look = context.data.look;
    const PuzzleLook::Layout& layout = look.layout;

    engine::GameObject& puzzle = scene.CreateObject("Puzzle");
    auto& manager = puzzle.AddComponent<RollerManager>();
    auto& levelEnd = puzzle.AddComponent<LevelEndStateController>();
    auto& input = puzzle.AddComponent<InputHandler>();
    puzzle.AddComponent<TutorialCheckManager>();
    // The knitting spot and the chest keep their place on screen while the camera descends.
    engine::GameObject& spot = scene.CreateObject("KnittingSpot");
    spot.transform().SetPosition(layout.knittingSpot);
    spot.AddComponent<DownWardsMover>();
    // The target is the spot's transform, not a fixed position, so spools head for where the spot
    // is after the camera has moved.
    manager.rollerMoveTarget = &spot.transform();

    engine::GameObject& chestObject = scene.CreateObject("SewingChest");
    chestObject.transform().SetPosition(layout.chestPosition);
    chestObject.transform().SetEulerAngles({0.0f, layout.chestTurn, 0.0f});
    chestObject.AddComponent<DownWardsMover>();
    auto& chest = chestObject.AddComponent<RollerSpawner>();
    auto& chestAnimator = chestObject.AddComponent<engine::Animator>();
    chestAnimator.clips.push_back(ChestClip(config.chest));
    // Binds the trigger to the clip of the same name. The second word must match the name given in
    // ChestClip, or the trigger has no clip to play.
    chestAnimator.BindTrigger("spawn", "spawn");
    chest._animator = &chestAnimator;
    auto& sewingChest = chestObject.AddComponent<SewingChest>();
    sewingChest._rollerSpawner = &chest;
    // The sparkle of a release, over the chest; hidden until a release plays it.
    if (auto animations = context.data.spriteAnimations.Resolve("ChestRelease", context.sprites);
        !animations->SpriteAnimations.empty()) {
        // As a child of the chest the sparkle moves along with it, and its offset is in the
        // chest's own space. With no frames for "ChestRelease" the object is not created and
        // _releaseEffect is not assigned.
        engine::GameObject& effect = scene.CreateObject("ReleaseEffect", &chestObject.transform());
        effect.transform().SetLocalPosition(config.chest.releaseEffectOffset);
        effect.AddComponent<engine::WorldSprite>().size = glm::vec2(config.chest.releaseEffectSize);
        auto& animator = effect.AddComponent<SpriteAnimator>();
        // The animations are moved only here, after the check for empty frames has read them.
        animator._spriteAnimationObject = std::move(animations);
        animator._worldSprite = effect.GetComponent<engine::WorldSprite>();
        animator.logError = [](std::string_view line) { platform::Log::Error(line); };
        sewingChest._releaseEffect = &animator;
        effect.SetActive(false);
    }
    chestObject.AddComponent<engine::BoxCollider>().SetSize(config.chest.colliderSize);
    // The layout gives these points in world space, so SetPosition is used although they are
    // children of the chest. They are placed after the chest has its position and turn, and from
    // then on they travel with it.
    auto point = [&](const char* name, const glm::vec3& position) {
        engine::GameObject& node = scene.CreateObject(name, &chestObject.transform());
        node.transform().SetPosition(position);
        return &node.transform();
    };
    chest.startPoint = point("StartPoint", layout.chestStartPoint);
    chest.endPoint = point("EndPoint", layout.chestEndPoint);
    chest.controlPoint = point("ControlPoint", layout.chestControlPoint);
    // The model is scaled apart from the chest, whose own scale its "spawn" clip animates.
    engine::GameObject& model = scene.CreateObject("ChestModel", &chestObject.transform());
    model.transform().SetLocalScale(glm::vec3(layout.chestScale));
    // The counter is part of the model built here. It gets an animator of its own, so its pop and
    // the chest's bob can run without sharing a clip.
    ChestCounterVisual& counterVisual = BuildChestVisual(model, look);
    engine::GameObject& counter = counterVisual.gameObject();
    auto& counterAnimator = counter.AddComponent<engine::Animator>();
    counterAnimator.clips.push_back(CounterClip(config.chest));
    counterAnimator.BindTrigger("spawn", "spawn");
    chest._rollerSpawnerCountAnimation = &counter.AddComponent<RollerSpawnerCountAnimation>();
    chest._countVisual = &counterVisual;
    manager.SetRollerSpawner(&chest);

    AddYarnParticles(scene.CreateObject("YarnParticles"), config.particles);

    // "More below" marks of tall levels; they follow the camera like the chest.
    engine::GameObject& hintObject = scene.CreateObject("BelowHint");
    hintObject.AddComponent<DownWardsMover>();
    auto& belowHint = hintObject.AddComponent<BelowHint>();
    belowHint.bobHeight = layout.belowHintBob;
    belowHint.bobPeriod = layout.belowHintBobPeriod;
    // Without an atlas or the sprite the marks are still created, just without a texture.
    const engine::Sprite* hintSprite = context.sprites ? context.sprites->Find(layout.belowHintSprite) : nullptr;
    for (const glm::vec3& position : layout.belowHintMarks) {
        engine::GameObject& mark = scene.CreateObject("BelowHintMark", &hintObject.transform());
        mark.transform().SetPosition(position);
        auto& sprite = mark.AddComponent<engine::WorldSprite>();
        sprite.size = glm::vec2(layout.belowHintSize);
        if (hintSprite) {
            sprite.texture = hintSprite->texture;
            sprite.uvRect = hintSprite->Uv();
        }
        // The marks start switched off, and belowHint receives pointers to them.
        sprite.SetEnabled(false);
        belowHint.marks.push_back(&sprite);
    }

    build.objects.rollerManager = &manager;
    build.objects.levelEndStateController = &levelEnd;
    build.objects.rollerSpawner = &chest;
    build.objects.inputHandler = &input;

    // Linking waits for the resolve step because the controllers read here may be created by
    // stages that run after this one. Build, config and look are captured by reference and must
    // still exist then.
    build.OnResolve([&build, &manager, &levelEnd, &input, &chest, &belowHint, &config, &look] {
        GameSceneObjects& objects = build.objects;
        manager.gameplayController = objects.gameplayController;
        manager.spawnLevelController = objects.spawnLevelController;
        manager.cameraController = objects.cameraController;
        levelEnd.gameplayController = objects.gameplayController;
        levelEnd.spawnLevelController = objects.spawnLevelController;
        levelEnd.rollerManager = &manager;
        input.gameManager = objects.gameManager;
        belowHint.gameManager = objects.gameManager;
        belowHint.cameraMover = objects.cameraMover;
        input.gameplayController = objects.gameplayController;
        input.rollerManager = &manager;
        chest.gameplayController = objects.gameplayController;
        chest.spawnLevelController = objects.spawnLevelController;
        chest.rollerManager = &manager;
        chest.levelEndStateController = &levelEnd;
        // A level build and a chest release make their stands from the same template.
        engine::Template stand = MakeRollerHolderTemplate(config, build.context.data.scene, look);
        // The chest takes a copy before the spawner takes the template by move. In the opposite
        // order the chest would be given an emptied template.
        chest.standTemplate = stand;
        // Gives a wall its look and its depth settings. It is appended to the existing wall
        // template, so the LevelWall and its collider stay and are added before it.
        auto shelf = [&look](engine::GameObject& wall) {
            BuildWallVisual(wall, look);
            auto& depth = wall.AddComponent<ShelfDepth>();
            depth.deepFrom = look.deepShelfFrom;
            depth.keptDepth = look.deepShelfVisualDepth;
        };
        if (objects.levelSpawner) {
            objects.levelSpawner->standTemplate = std::move(stand);
            objects.levelSpawner->wallTemplate.components.push_back(shelf);
        }
        // The wall holder has a separate wall template, so it needs the same step for its walls to
        // match those of the spawner.
        if (objects.levelWallHolder) objects.levelWallHolder->wallTemplate.components.push_back(shelf);
    });
}

} // namespace sk
