// One frame of a level whose panel holds 3,000 stitches: CPU time of the scene's update plus
// render submission through RenderSystem to the null device, and the draw calls it takes.
#include "support/PuzzleLookWorld.h"

#include <benchmark/benchmark.h>

using namespace sk;

namespace {

constexpr int kPanelStitches = 3000;

struct PanelWorld : bench::PuzzleLookWorld {
    PanelWorld()
    {
        config.knitPoolSize = kPanelStitches;
        BuildPuzzle();
        for (int i = puzzle->Grid().CurrentIndex(); i < kPanelStitches; ++i) {
            puzzle->KnitStitch(static_cast<ColorTypes>(i / 30 % ColorTypesSize), i % 97 == 0);
            puzzle->SetThreadStart(i);
            if (i % 3 == 0) scene.Step(1.0f / 60.0f);
        }
        for (int f = 0; f < 60; ++f) scene.Step(1.0f / 60.0f);  // pops and slides settle
        RenderEachStep();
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
