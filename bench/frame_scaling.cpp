// CPU per frame of the whole game frame (scene step, UI layout and batch, render
// submission to the null device) as the level grows: 100, 1,000 and 5,000 stands, and a
// shipped level's panel at 1,000 and 10,000 stitches; and a menu frame against a frame of
// play on the last shipped level, measured side by side (counter menu_over_play).
#include "support/GameWorld.h"

#include "levels/LevelCatalog.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace sk;

namespace {

// Time per frame over frames steps, in microseconds.
double MicrosPerFrame(bench::GameWorld& world, int frames) {
    const auto start = std::chrono::steady_clock::now();
    world.driver->StepFrames(frames);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_PlayFrameStands(benchmark::State& state) {
    bench::GameWorld world;
    const int stands = static_cast<int>(state.range(0));
    if (!world.Load()) return state.SkipWithError("cannot load the data");
    world.data.levels.Levels()[0] = bench::GridLevel(stands);
    if (!world.BuildAndStart()) return state.SkipWithError("cannot start the level");
    world.RenderEachStepWithUi();
    world.driver->StepFrames(2);
    for (auto _ : state) world.driver->StepFrames(1);
    state.counters["stands"] = stands;
    state.counters["draw_calls"] = world.device.DrawCallsLastFrame();
    state.counters["renderers_drawn"] = world.renderer.RenderersLastFrame();
}
BENCHMARK(BM_PlayFrameStands)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameStitches(benchmark::State& state) {
    bench::GameWorld world;
    const int stitches = static_cast<int>(state.range(0));
    if (!world.Load()) return state.SkipWithError("cannot load the data");
    world.data.knit.knitPoolSize = stitches;
    world.services->preferences.SetInt("Level", 7);
    if (!world.BuildAndStart() || !world.FillPanel(stitches)) return state.SkipWithError("cannot fill the panel");
    world.RenderEachStepWithUi();
    world.driver->StepFrames(2);
    for (auto _ : state) world.driver->StepFrames(1);
    state.counters["stitches"] = world.objects.knitPlacementManager->CurrentIndex();
    state.counters["draw_calls"] = world.device.DrawCallsLastFrame();
}
BENCHMARK(BM_PlayFrameStitches)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The menu (after the loading screen) and play on the last shipped level, alternately.
void BM_MenuFrame(benchmark::State& state) {
    bench::GameWorld menu, play;
    if (!menu.Load() || !play.Load()) return state.SkipWithError("cannot load the data");
    play.services->preferences.SetInt("Level", static_cast<int>(play.data.levels.Levels().size()));
    menu.scene->input().SetScreen(540, 960, 160.0f);
    if (!play.BuildAndStart()) return state.SkipWithError("cannot start the level");
    menu.prefs = std::make_unique<PlayerPrefKeys>(menu.services->preferences, menu.services->clock,
                                                  menu.services->localization);
    menu.levelSave = std::make_unique<LevelSaveData>(menu.services->preferences);
    menu.context = std::make_unique<GameContext>(GameContext{menu.services->Services(), menu.data, *menu.prefs, *menu.levelSave});
    menu.objects = BuildGameScene(*menu.scene, *menu.context);
    if (!menu.driver->RunUntil([&] { return menu.State() == GameState::Menu; }, 600))
        return state.SkipWithError("the menu does not come up");
    menu.driver->RunFor(1.0);
    menu.RenderEachStepWithUi();
    play.RenderEachStepWithUi();
    double menuMicros = 0.0, playMicros = 0.0;
    for (auto _ : state) {
        menuMicros += MicrosPerFrame(menu, 1);
        playMicros += MicrosPerFrame(play, 1);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["menu_us"] = menuMicros / n;
    state.counters["play_us"] = playMicros / n;
    state.counters["menu_over_play"] = menuMicros / playMicros;
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
