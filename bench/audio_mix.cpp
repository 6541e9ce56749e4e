#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace sk::platform;

// Start-up cost: parse the shipped recipes and render every sound and track.
void BM_SoundBankLoad(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        benchmark::DoNotOptimize(bank.Load("data"));
    }
}
BENCHMARK(BM_SoundBankLoad)->Unit(benchmark::kMillisecond);

// One device buffer (1024 frames) with the given number of voices sounding, each
// resampled from 44.1 kHz to 48 kHz at a non-unit pitch.
void BM_MixerRender(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    std::vector<float> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.1f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / 44100.0));
    auto clip = std::make_shared<AudioClip>("tone", 1, 44100, tone);
    AudioMixer mixer(48000, 64);
    for (int v = 0; v < voices; ++v) {
        const SourceId s = mixer.CreateSource();
        mixer.SetLoop(s, true);
        mixer.SetPitch(s, 1.0f + 0.01f * static_cast<float>(v));
        mixer.Play(s, clip);
    }
    std::vector<float> out(2048);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixerRender)->Arg(1)->Arg(8)->Arg(32);

} // namespace
