/*
 * Builds a level's stands, spools, shelves, chest, knit grid and thread from its record, then lets
 * the caller drive the knitting by hand. The constructor makes the objects in one batch, steps the
 * scene once so that components start, and then loads the level into the grid and turns the thread
 * on. After that KnitStitch fills the grid's next place, while SetThreadStart and
 * SetKnittingProgress move the thread's spool end and use up the knitting spool. Grid, parent and
 * pool hold pointers to one another, so they are linked inside the batch, before the first step.
 */
#include "puzzle/PuzzleLookScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "levels/LevelData.h"
#include "puzzle/ChestCounterVisual.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitConfig.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/KnitPool.h"
#include "puzzle/Palette.h"
#include "puzzle/PuzzleLook.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace sk {

namespace {

constexpr engine::PropertyId kColorA{"_ColorA"};
constexpr engine::PropertyId kColorB{"_ColorB"};
constexpr engine::PropertyId kShadow01{"_ColorShadow01"};
constexpr engine::PropertyId kShadow02{"_ColorShadow02"};
constexpr engine::PropertyId kAlphaOffset{"_AlphaOffset"};
// The screen density the reference layout is drawn for.
constexpr float kReferenceDpi = 160.0f;

// Paints a spool the way its colour component does: an own copy of the template, two colours.
void Paint(const SpoolVisual& spool, const PuzzleLook& look, const Palette& palette, ColorTypes first,
           ColorTypes second, bool rainbow)
{
    // A rainbow spool returns before the colour writes, so first and second have no effect on it.
    if (rainbow) {
        spool.yarn->SetMaterial(*look.rainbowMaterial);
        return;
    }
    spool.yarn->SetMaterial(*look.yarnMaterial);
    // The colours go to the material read back from the renderer, because writing to
    // look.yarnMaterial would change the template that later spools start from.
    engine::Material& m = spool.yarn->GetMaterial();
    m.SetColor(kColorA, palette.GetColorByColorType(first));
    m.SetColor(kColorB, palette.GetColorByColorType(second));
    m.SetColor(kShadow01, palette.GetColorShadowByColorType(first));
    m.SetColor(kShadow02, palette.GetColorShadowByColorType(second));
}

} // namespace

PuzzleLookScene::PuzzleLookScene(engine::Scene& scene, const PuzzleLook& look, const KnitConfig& config,
                                 const Palette& palette, LevelData& level, int screenWidth, int screenHeight)
    : _scene(scene), _look(look), _config(config), _palette(palette), _level(level)
{
    scene.input().SetScreen(screenWidth, screenHeight, kReferenceDpi);
    const PuzzleLook::Layout& layout = look.layout;
    const PuzzleLook::Tool& tool = look.tool;
    scene.BuildBatch([&] {
        engine::GameObject& cameraObject = scene.CreateObject("GameCamera");
        cameraObject.transform().SetPosition(layout.cameraPosition);
        cameraObject.transform().LookAt(layout.cameraLookAt);
        _camera = &cameraObject.AddComponent<engine::Camera>();
        _camera->fieldOfView = layout.cameraFieldOfView;
        _camera->nearClipPlane = tool.nearClipPlane;
        _camera->farClipPlane = tool.farClipPlane;
        _camera->gradientTop = tool.skyTop;
        _camera->gradientBottom = tool.skyBottom;

        engine::GameObject& lightObject = scene.CreateObject("Light");
        lightObject.transform().SetPosition(tool.lightPosition);
        // LookAt takes a point, so the direction is added to the position: with the built-in
        // values (0, 20, -10) and (0.35, -0.85, 0.45) the target is (0.35, 19.15, -9.55). A zero
        // direction would put the target on the light itself.
        lightObject.transform().LookAt(tool.lightPosition + tool.lightDirection);
        auto& light = lightObject.AddComponent<engine::Light>();
        light.shadowStrength = tool.shadowStrength;

        for (const RollerHolderData& entry : level.rollerHolderDataList) {
            engine::GameObject& stand = scene.CreateObject("RollerHolder");
            stand.transform().SetPosition(entry.position);
            BuildStandVisual(stand, look);
            engine::GameObject& spool = scene.CreateObject("Roller", &stand.transform());
            const SpoolVisual visual = BuildSpoolVisual(spool, look);
            Paint(visual, look, palette, entry.firstColorType, entry.secondColorType, entry.isWild);
            // Either flag frees the spool. With enableToPick false and startWithoutSleeve true the
            // sleeve is hidden and the body gets the free material, so sleeve and body agree.
            const bool free = entry.enableToPick || entry.startWithoutSleeve;
            visual.sleeve->SetActive(!free);
            visual.body->SetSharedMaterial(free ? look.enableToPickMaterial : look.disableToPickMaterial);
            _spools.push_back(visual);
        }
        for (const LevelWallData& wall : level.levelWallDataList) {
            engine::GameObject& object = scene.CreateObject("LevelWall");
            object.transform().SetPosition(wall.position);
            object.transform().SetLocalScale(wall.scale);
            BuildWallVisual(object, look);
        }
        engine::GameObject& chest = scene.CreateObject("RollerSpawner");
        chest.transform().SetPosition(layout.chestPosition);
        chest.transform().SetEulerAngles({0.0f, layout.chestTurn, 0.0f});
        chest.transform().SetLocalScale(glm::vec3(layout.chestScale));
        _counter = &BuildChestVisual(chest, look);

        engine::GameObject& poolObject = scene.CreateObject("KnitPool");
        _pool = &poolObject.AddComponent<KnitPool>();
        _pool->poolSize = config.knitPoolSize;
        _pool->poolObject = StitchTemplate(look, config.stitch);
        _pool->poolParent = &poolObject.transform();

        engine::GameObject& gridObject = scene.CreateObject("KnitPlacementManager");
        gridObject.transform().SetPosition(layout.gridOrigin);
        _grid = &gridObject.AddComponent<KnitPlacementManager>(config.grid);
        _grid->SetOffsetTransform(&gridObject.transform());
        engine::GameObject& parentObject = scene.CreateObject("KnitPlacementParent", &gridObject.transform());
        _parent = &parentObject.AddComponent<KnitPlacementParent>(config.parent);
        // The parent and the grid point at each other, and the grid also needs its pool and
        // palette before LoadEvents runs below.
        _parent->knitPlacementManager = _grid;
        _grid->knitPlacementParent = _parent;
        _grid->knitPool = _pool;
        _grid->palette = &palette;

        // Kept as a member because SetThreadStart winds the thread around this same point later.
        _knittingSpot = layout.knittingSpot;
        engine::GameObject& knitting = scene.CreateObject("KnittingRoller");
        knitting.transform().SetPosition(_knittingSpot);
        _knitting = BuildSpoolVisual(knitting, look);
        _knitting.sleeve->SetActive(false);

        engine::GameObject& threadObject = scene.CreateObject("CylinderBetweenPoints");
        _thread = &BuildThreadVisual(threadObject, look);
        // These values come from the same config.thread that SetThreadStart reads, so the thread's
        // helix and the start points computed there stay in step.
        _thread->radialSegments = config.thread.radialSegments;
        _thread->ropeOffset = config.thread.ropeOffset;
        _thread->radiusForHelixObject = config.thread.radiusForHelixObject;
        _thread->heightPerTurn = config.thread.heightPerTurn;
        _thread->turns = config.thread.turns;
        _thread->stepsPerTurn = config.thread.stepsPerTurn;
    });
    _counter->SetCount(level.spawnNewRollerCount);
    scene.Step(0.0f);  // first frame: starts, the thread hides its renderer
    // Comes after the step, so the grid's components have started when the level reaches them.
    _grid->LoadEvents(&_level);
    // A record without stands leaves the knitting spool as BuildSpoolVisual made it. Otherwise it
    // takes the first stand's two colours, even when that stand is a rainbow one, since rainbow is
    // passed as false.
    if (!level.rollerHolderDataList.empty()) {
        const RollerHolderData& first = level.rollerHolderDataList.front();
        Paint(_knitting, look, palette, first.firstColorType, first.secondColorType, false);
    }
    // Must follow the step above: the thread hides its renderer in its first frame, which would
    // undo an earlier enable.
    _thread->meshRenderer->SetEnabled(true);
    _thread->updateContinuously = true;
}

Knit* PuzzleLookScene::KnitStitch(ColorTypes color, bool rainbow)
{
    // PlaceKnit can return null, and then the thread's colour and the last spawned stitch stay as
    // they were.
    Knit* knit = _grid->PlaceKnit(true);
    if (!knit) return nullptr;
    if (rainbow) {
        // The rainbow branch leaves the thread in the colour of the last plain stitch.
        knit->SetMaterial(_look.rainbowStitchMaterial);
    } else {
        const glm::vec4 main = _palette.GetColorByColorType(color);
        const glm::vec4 shadow = _palette.GetColorShadowByColorType(color);
        knit->SetMaterialColor(main, shadow);
        _thread->SetColor(main, shadow);
    }
    _grid->SetLastSpawnedKnitObject(knit);
    return knit;
}

void PuzzleLookScene::StartNewPanel()
{
    // The parent goes back before the level is loaded again, so the start stitches are laid out
    // from its reset position.
    _parent->ResetPosition();
    _grid->LoadEvents(&_level);
}

void PuzzleLookScene::SetThreadStart(int i)
{
    const KnitConfig::Thread& t = _config.thread;
    // A zero or negative stepsPerTurn counts as one step, which keeps the remainder and the
    // divisions below from dividing by zero.
    const int steps = t.stepsPerTurn > 0 ? t.stepsPerTurn : 1;
    const float a = static_cast<float>(i % steps) / static_cast<float>(steps) * glm::two_pi<float>();
    const glm::vec3 center = _knittingSpot + t.ropeOffset;
    // The remainder gives the angle and the whole quotient gives the height. With 20 steps per
    // turn, i = 45 lies 5 steps into its turn, a quarter circle, and 45 / 20 = 2 lifts it by two
    // heightPerTurn. The height therefore changes between turns, not within one.
    _thread->startPoint = {center.x + std::cos(a) * t.radiusForHelixObject,
                           center.y + static_cast<float>(i / steps) * t.heightPerTurn,
                           center.z + std::sin(a) * t.radiusForHelixObject};
}

void PuzzleLookScene::SetKnittingProgress(float alphaOffset)
{
    _knitting.yarn->GetMaterial().SetFloat(kAlphaOffset, alphaOffset);
}

} // namespace sk
