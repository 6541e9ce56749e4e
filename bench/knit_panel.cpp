// One frame of a level whose panel holds 3,000 stitches: CPU time of the scene's update plus
// render submission through RenderSystem to the null device, and the draw calls it takes.
#include "engine/core/Scene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "levels/LevelDataJson.h"
#include "puzzle/KnitConfig.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/Palette.h"
#include "puzzle/PuzzleLook.h"
#include "puzzle/PuzzleLookScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace sk;

namespace {

constexpr int kPanelStitches = 3000;

template <class T>
T LoadOrDie(DataResult<T> result)
{
    if (!result.Ok()) {
        std::fprintf(stderr, "%s\n", result.Error().ToString().c_str());
        std::abort();
    }
    return std::move(result.Value());
}

struct PanelWorld {
    const std::string data = std::string(SK_SOURCE_DIR) + "/data";
    PuzzleLook look = LoadOrDie(PuzzleLook::Load(data + "/config/look.json"));
    KnitConfig config = LoadOrDie(KnitConfig::Load(data + "/config/knit.json"));
    Palette palette = LoadOrDie(Palette::Load(data + "/config/palette.json"));
    LevelData level = LoadOrDie(LevelDataJson::Load(data + "/levels/Level7.json"));
    engine::Scene scene;
    engine::NullRenderDevice device;
    engine::RenderSystem renderer{device};
    std::unique_ptr<PuzzleLookScene> puzzle;

    PanelWorld()
    {
        config.knitPoolSize = kPanelStitches;
        puzzle = std::make_unique<PuzzleLookScene>(scene, look, config, palette, level, 540, 960);
        for (int i = puzzle->Grid().CurrentIndex(); i < kPanelStitches; ++i) {
            puzzle->KnitStitch(static_cast<ColorTypes>(i / 30 % ColorTypesSize), i % 97 == 0);
            puzzle->SetThreadStart(i);
            if (i % 3 == 0) scene.Step(1.0f / 60.0f);
        }
        for (int f = 0; f < 60; ++f) scene.Step(1.0f / 60.0f);  // pops and slides settle
        scene.SetRenderHook([this](engine::Scene& s) { renderer.Render(s); });
        scene.Step(1.0f / 60.0f);
    }
};

void BM_KnitPanelFrame(benchmark::State& state)
{
    PanelWorld world;
    for (auto _ : state) world.scene.Step(1.0f / 60.0f);
    state.counters["draw_calls"] = world.device.DrawCallsLastFrame();
    state.counters["stitches"] = world.puzzle->Grid().CurrentIndex();
    state.counters["renderers_drawn"] = world.renderer.RenderersLastFrame();
}
BENCHMARK(BM_KnitPanelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
