// One engine frame with 1,000 updating objects, 1,000 running tweens and 100
// routines (timed waits, frame waits and conditions). Reports heap allocations per frame in
// steady state as the counter allocs_per_frame (goal: 0).

#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include "support/AllocationCounter.h"

namespace {

using namespace sk::engine;

// A small per-frame job: spin and bob.
class Spinner : public Component {
public:
    float phase = 0.0f;
    void Update() override {
        phase += time().deltaTime;
        transform().SetLocalPosition(glm::vec3(0.0f, phase * 0.001f, 0.0f));
        transform().SetLocalEulerAngles(glm::vec3(0.0f, phase * 10.0f, 0.0f));
    }
};

// Routines of the kinds the game runs: timed waits in loops, frame waits and conditions.
class Worker : public Component {
public:
    int ticks = 0;
    Routine Timed(float interval) {
        for (;;) {
            co_await WaitForSeconds(interval);
            ++ticks;
        }
    }
    Routine Framed() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    Routine Conditional() {
        for (;;) {
            co_await WaitUntil([this] { return (ticks & 7) == 0; });
            co_await EndOfFrame();
            ++ticks;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    scene.random().Seed(1);
    Worker& worker = scene.CreateObject("workers").AddComponent<Worker>();
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = scene.CreateObject("spinner");
        o.AddComponent<Spinner>();
        // Endless back-and-forth tweens, as the game's idle and UI motions run.
        const float duration = scene.random().Range(0.2f, 2.0f);
        if (i % 2 == 0)
            Scale(scene.tweens(), o.transform(), glm::vec3(1.2f), duration).SetLoops(-1, LoopType::Yoyo);
        else
            LocalMove(scene.tweens(), o.transform(), glm::vec3(0.0f, 1.0f, 0.0f), duration)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 100; ++i) {
        switch (i % 3) {
        case 0: worker.StartRoutine(worker.Timed(scene.random().Range(0.01f, 0.5f))); break;
        case 1: worker.StartRoutine(worker.Framed()); break;
        default: worker.StartRoutine(worker.Conditional()); break;
        }
    }
    // Warm up: Start calls, list growth, first resumes.
    for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60.0f);

    sk::bench::CountAllocationsPerFrame(state, [&] { scene.Step(1.0f / 60.0f); });
    state.counters["routines"] = scene.routines().Count();
    state.counters["tweens"] = scene.tweens().ActiveCount();
    benchmark::DoNotOptimize(worker.ticks);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
