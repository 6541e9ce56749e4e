// Heap allocations per frame while a spool knits onto the panel (three stitches a step, the
// pop, the row slides, the thread rebuilt every frame, render submission to the null
// device), counted after one warm-up spool has grown the pool and the tween slots.
#include "engine/core/Scene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "levels/LevelDataJson.h"
#include "puzzle/KnitConfig.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/Palette.h"
#include "puzzle/PuzzleLook.h"
#include "puzzle/PuzzleLookScene.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

using namespace sk;

namespace {

template <class T>
T LoadOrDie(DataResult<T> result)
{
    if (!result.Ok()) {
        std::fprintf(stderr, "%s\n", result.Error().ToString().c_str());
        std::abort();
    }
    return std::move(result.Value());
}

// A spool knitting on a level's panel: one knitting step every `stepFrames` frames.
struct KnittingWorld {
    static constexpr int kStepFrames = 5;   // 0.083 s at 60 frames a second, as authored
    static constexpr int kSpoolBudget = 30;  // stitches of one spool, roughly

    const std::string data = std::string(SK_SOURCE_DIR) + "/data";
    PuzzleLook look = LoadOrDie(PuzzleLook::Load(data + "/config/look.json"));
    KnitConfig config = LoadOrDie(KnitConfig::Load(data + "/config/knit.json"));
    Palette palette = LoadOrDie(Palette::Load(data + "/config/palette.json"));
    LevelData level = LoadOrDie(LevelDataJson::Load(data + "/levels/Level7.json"));
    engine::Scene scene;
    engine::NullRenderDevice device;
    engine::RenderSystem renderer{device};
    std::unique_ptr<PuzzleLookScene> puzzle;
    long frame = 0;
    int step = 0;

    KnittingWorld()
    {
        puzzle = std::make_unique<PuzzleLookScene>(scene, look, config, palette, level, 540, 960);
        scene.SetRenderHook([this](engine::Scene& s) { renderer.Render(s); });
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

    long frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        world.NewPanelWhenFull();
        const long before = sk::bench::allocations.load(std::memory_order_relaxed);
        world.Frame();
        allocations += sk::bench::allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["draw_calls"] = world.device.DrawCallsLastFrame();
}
BENCHMARK(BM_KnitAllocsPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
