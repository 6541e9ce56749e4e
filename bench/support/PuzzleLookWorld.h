#pragma once

// The puzzle's look for one shipped level on a scene of its own, rendered to the null device:
// the common part of the knitting benchmarks.

#include "engine/core/Scene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "levels/LevelDataJson.h"
#include "puzzle/KnitConfig.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/Palette.h"
#include "puzzle/PuzzleLook.h"
#include "puzzle/PuzzleLookScene.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace sk::bench {

// The loaded value; a file that does not load ends the benchmark with its error.
template <class T>
T LoadOrDie(DataResult<T> result)
{
    if (!result.Ok()) {
        std::fprintf(stderr, "%s\n", result.Error().ToString().c_str());
        std::abort();
    }
    return std::move(result.Value());
}

// The shipped look, knitting settings, palette and level 7, and a scene to show them on.
struct PuzzleLookWorld {
    const std::string data = std::string(SK_SOURCE_DIR) + "/data";
    PuzzleLook look = LoadOrDie(PuzzleLook::Load(data + "/config/look.json"));
    KnitConfig config = LoadOrDie(KnitConfig::Load(data + "/config/knit.json"));
    Palette palette = LoadOrDie(Palette::Load(data + "/config/palette.json"));
    LevelData level = LoadOrDie(LevelDataJson::Load(data + "/levels/Level7.json"));
    engine::Scene scene;
    engine::NullRenderDevice device;
    engine::RenderSystem renderer{device};
    std::unique_ptr<PuzzleLookScene> puzzle;

    // Builds the level's puzzle on a 540x960 screen from the settings as they are now.
    void BuildPuzzle() { puzzle = std::make_unique<PuzzleLookScene>(scene, look, config, palette, level, 540, 960); }
    // From now on every scene step also renders the frame.
    void RenderEachStep()
    {
        scene.SetRenderHook([this](engine::Scene& s) { renderer.Render(s); });
    }
};

} // namespace sk::bench
