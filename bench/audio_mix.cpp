#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

using namespace sk::platform;

// The data folder: found upwards from the working folder or from the binary's.
std::string FindDataDir() {
    for (std::filesystem::path dir : {std::filesystem::current_path(), std::filesystem::read_symlink("/proc/self/exe")})
        for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::exists(dir / "data/audio/synth.json")) return (dir / "data").string();
    return "data";
}

// Start-up cost: parse the shipped recipes (clips are made when first played).
void BM_SoundBankLoad(benchmark::State& state) {
    const std::string data = FindDataDir();
    for (auto _ : state) {
        SoundBank bank;
        if (!bank.Load(data)) {
            state.SkipWithError("cannot load the sound bank");
            break;
        }
        benchmark::DoNotOptimize(bank.Names());
    }
}
BENCHMARK(BM_SoundBankLoad)->Unit(benchmark::kMillisecond);

// A first launch without the cache: every sound and track rendered once.
void BM_SoundBankRenderAll(benchmark::State& state) {
    const std::string data = FindDataDir();
    for (auto _ : state) {
        SoundBank bank;
        if (!bank.Load(data)) {
            state.SkipWithError("cannot load the sound bank");
            break;
        }
        std::size_t bytes = 0;
        for (const std::string& name : bank.Names()) {
            const AudioClipPtr clip = bank.Get(name);
            clip->Load();
            bytes += clip->SampleBytes();
        }
        state.counters["clip_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_SoundBankRenderAll)->Unit(benchmark::kMillisecond);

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
