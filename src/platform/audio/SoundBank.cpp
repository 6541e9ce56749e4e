#include "platform/audio/SoundBank.h"

#include "platform/audio/AudioRecipeReader.h"
#include "platform/audio/FileBytes.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavEncoder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

namespace sk::platform {

namespace {

void Log(const std::string& line) { std::fprintf(stderr, "[audio] %s\n", line.c_str()); }

std::string ReadText(const std::string& path, bool& ok) {
    auto bytes = ReadFileBytes(path);
    ok = bytes.has_value();
    return ok ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Runs jobs on a few threads; rendering is independent per clip.
void RunAll(std::vector<std::function<void()>>& jobs) {
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < workers && t < jobs.size(); ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

} // namespace

bool SoundBank::Load(const std::string& dataDir) {
    bool synthRead = false, musicRead = false;
    const std::string synthPath = dataDir + "/audio/synth.json";
    const std::string musicPath = dataDir + "/audio/music.json";
    const std::string synth = ReadText(synthPath, synthRead);
    const std::string music = ReadText(musicPath, musicRead);
    bool ok = true;
    std::string error;
    if (!synthRead) {
        Log("cannot read " + synthPath);
        ok = false;
    } else if (!LoadSynth(synth, error)) {
        Log(error);
        ok = false;
    }
    if (!musicRead) {
        Log("cannot read " + musicPath);
        ok = false;
    } else if (!LoadMusic(music, error)) {
        Log(error);
        ok = false;
    }
    return ok;
}

bool SoundBank::LoadFromText(const std::string& synthJson, const std::string& musicJson, std::string& error) {
    error.clear();
    std::string musicError;
    const bool synthOk = LoadSynth(synthJson, error);
    const bool musicOk = LoadMusic(musicJson, musicError);
    if (error.empty()) error = musicError;
    return synthOk && musicOk;
}

bool SoundBank::LoadSynth(const std::string& text, std::string& error) {
    SynthLibrary lib;
    if (!AudioRecipeReader::ReadSynth(text, lib, error)) return false;
    const Synth synth(lib.sampleRate);
    std::vector<AudioClipPtr> clips(lib.sounds.size());
    std::vector<std::function<void()>> jobs;
    for (std::size_t i = 0; i < lib.sounds.size(); ++i)
        jobs.emplace_back([&, i] { clips[i] = synth.Render(lib.sounds[i]); });
    RunAll(jobs);
    for (const AudioClipPtr& clip : clips) _clips[clip->Name()] = clip;
    return true;
}

bool SoundBank::LoadMusic(const std::string& text, std::string& error) {
    MusicLibrary lib;
    if (!AudioRecipeReader::ReadMusic(text, lib, error)) return false;
    const Synth synth(lib.sampleRate);
    std::vector<AudioClipPtr> clips(lib.tracks.size());
    std::vector<std::function<void()>> jobs;
    // Longest first so the threads finish together.
    std::vector<std::size_t> order(lib.tracks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return lib.tracks[a].beats / lib.tracks[a].tempo > lib.tracks[b].beats / lib.tracks[b].tempo;
    });
    for (std::size_t i : order)
        jobs.emplace_back([&, i] { clips[i] = synth.RenderTrack(lib.tracks[i], lib.instruments); });
    RunAll(jobs);
    for (const AudioClipPtr& clip : clips) _clips[clip->Name()] = clip;
    _menu = lib.menu;
    _playlist = lib.playlist;
    _ambience = lib.ambience;
    return true;
}

AudioClipPtr SoundBank::Get(std::string_view name) const {
    auto it = _clips.find(std::string(name));
    if (it != _clips.end()) return it->second;
    Log("no sound named '" + std::string(name) + "'");
    return nullptr;
}

bool SoundBank::Has(std::string_view name) const { return _clips.count(std::string(name)) != 0; }

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : _clips) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

bool SoundBank::WriteWavFiles(const std::string& dir) const {
    bool ok = true;
    for (const std::string& name : Names()) ok = WavEncoder::WriteFile(*_clips.at(name), dir + "/" + name + ".wav") && ok;
    return ok;
}

} // namespace sk::platform
