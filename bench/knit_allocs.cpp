// Heap allocations per frame while a spool knits onto the panel (three stitches a step, the
// pop, the row slides, the thread rebuilt every frame, render submission to the null
// device), counted after one warm-up spool has grown the pool and the tween slots.
#include "support/AllocationCounter.h"
#include "support/PuzzleLookWorld.h"

#include <benchmark/benchmark.h>

using namespace sk;

namespace {

// A spool knitting on a level's panel: one knitting step every `stepFrames` frames.
struct KnittingWorld : bench::PuzzleLookWorld {
    static constexpr int kStepFrames = 5;   // 0.083 s at 60 frames a second, as authored
    static constexpr int kSpoolBudget = 30;  // stitches of one spool, roughly

    long frame = 0;
    int step = 0;

    KnittingWorld()
    {
        BuildPuzzle();
        RenderEachStep();
    }

    // One frame; every kStepFrames frames a knitting step lays three stitches.
    void Frame()
    {
        if (frame++ % kStepFrames == 0) {
            for (int k = 0; k < 3; ++k) {
                puzzle->KnitStitch(step % 20 < 10 ? ColorTypes::Red : ColorTypes::Blue);
                puzzle->SetThreadStart(step % 40);
            }
            puzzle->SetKnittingProgress(static_cast<float>(step % 10) / 10.0f);
            ++step;
        }
        scene.Step(1.0f / 60.0f);
    }

    // The panel starts over (the chest's release resets it) so a long run stays within the pool.
    void NewPanelWhenFull()
    {
        if (puzzle->Grid().CurrentIndex() < config.knitPoolSize - 10) return;
        puzzle->StartNewPanel();
    }
};

void BM_KnitAllocsPerFrame(benchmark::State& state)
{
    KnittingWorld world;
    // Warm-up: a full pool's worth of stitches and a panel restart, so every stitch copy,
    // tween slot and render buffer exists before counting.
    while (world.puzzle->Grid().CurrentIndex() < world.config.knitPoolSize - 10) world.Frame();
    world.NewPanelWhenFull();
    for (int i = 0; i < 200; ++i) world.Frame();

    // The panel restarts between frames, outside the count.
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        world.NewPanelWhenFull();
        const long long before = bench::AllocationCount();
        world.Frame();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = bench::AllocationsPerFrame(allocations, frames);
    state.counters["draw_calls"] = world.device.DrawCallsLastFrame();
}
BENCHMARK(BM_KnitAllocsPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
