// One frame of the game scene in play whose panel holds 3,000 stitches: CPU time of the
// scene's update plus render submission through RenderSystem to the null device, and the
// draw calls it takes. The stitches are laid the way the knitting routine lays them.
#include "support/GameWorld.h"

#include "engine/render/MeshRenderer.h"
#include "puzzle/KnitPlacementManager.h"

#include <benchmark/benchmark.h>

using namespace sk;

namespace {

constexpr int kPanelStitches = 3000;

// Level 7 (seven stands, two shelves) in play, its panel filled to kPanelStitches.
struct PanelWorld : bench::GameWorld {
    bool Build() {
        if (!Load()) return false;
        data.knit.knitPoolSize = kPanelStitches;
        services->preferences.SetInt("Level", 7);
        if (!BuildAndStart() || !FillPanel(kPanelStitches)) return false;
        RenderEachStep();
        driver->StepFrames(1);
        return true;
    }
};

void BM_KnitPanelFrame(benchmark::State& state) {
    PanelWorld world;
    if (!world.Build()) {
        state.SkipWithError("cannot build the game scene with a full panel");
        return;
    }
    for (auto _ : state) world.driver->StepFrames(1);
    state.counters["draw_calls"] = world.device.DrawCallsLastFrame();
    state.counters["stitches"] = world.objects.knitPlacementManager->CurrentIndex();
    state.counters["renderers_drawn"] = world.renderer.RenderersLastFrame();
}
BENCHMARK(BM_KnitPanelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
