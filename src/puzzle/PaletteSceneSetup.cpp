/*
 * Creates the scene object that serves the yarn colours, gives it the loaded palette and the
 * rainbow material, and records its address for other scene-building code.
 */
#include "puzzle/PaletteSceneSetup.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameScene.h"
#include "levels/AuthoredData.h"
#include "puzzle/ColorSetterManager.h"

namespace sk {

void AddPaletteObjects(GameSceneBuild& build) {
    auto& manager = build.scene.CreateObject("ColorSetterManager").AddComponent<ColorSetterManager>();
    manager.SetPalette(build.context.data.palette);
    manager.rainbowMaterial = engine::Material("YarnRainbow");
    build.objects.colorSetterManager = &manager;
}

} // namespace sk
