// Cost of one TweenManager::Update with 1,000 running float tweens, and the heap
// allocations it makes (counter allocs_per_frame; the goal is 0).


#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

#include "support/AllocationCounter.h"

namespace {

using sk::engine::Ease;
using sk::engine::LoopType;
using sk::engine::TweenManager;

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// One manager update a benchmark iteration, counting its allocations.
void UpdateEachFrame(benchmark::State& state, TweenManager& tweens, std::vector<float>& values) {
    sk::bench::CountAllocationsPerFrame(state, [&] {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    });
}

// Endless yoyo loops so every tween keeps running for the whole benchmark.
void BM_UpdateFloatTweens(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        tweens.To(&values[static_cast<std::size_t>(i)], 1.0f, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(i % 2 == 0 ? Ease::InOutSine : Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Update(kFrame, kFrame);  // every tween has started

    UpdateEachFrame(state, tweens, values);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_UpdateFloatTweens);

// 100 endless sequences of three tweens and a callback each.
void BM_UpdateSequences(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(300, 0.0f);
    int calls = 0;
    for (int i = 0; i < 100; ++i) {
        float* v = &values[static_cast<std::size_t>(i) * 3];
        tweens.Sequence()
            .Append(tweens.To(v, 1.0f, 0.2f))
            .Join(tweens.To(v + 1, 2.0f, 0.3f))
            .Append(tweens.To(v + 2, 3.0f, 0.25f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1, LoopType::Restart);
    }
    tweens.Update(kFrame, kFrame);

    UpdateEachFrame(state, tweens, values);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_UpdateSequences);

}  // namespace
