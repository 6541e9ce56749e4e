#include "scene/PaletteSceneSetup.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/PuzzleLook.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

namespace sk {

void AddPaletteObjects(GameSceneBuild& build) {
    auto& manager = build.scene.CreateObject("ColorSetterManager").AddComponent<ColorSetterManager>();
    manager.SetPalette(build.context.data.palette);
    manager.prefs = &build.context.prefs;
    // Stitches of a rainbow spool knit in the look's rainbow stitch yarn.
    if (const auto& rainbow = build.context.data.look.rainbowStitchMaterial) manager.rainbowMaterial = *rainbow;
    build.objects.colorSetterManager = &manager;
}

} // namespace sk
