/*
 * Turns the two recipe texts into a map of named clips that render on first use. Load and
 * LoadFromText hand each text to LoadSynth or LoadMusic, which validate it through
 * AudioRecipeReader, derive a cache key per recipe and store a Deferred clip. That clip's loader
 * tries the cache first and renders only on a miss. The loaders and the bank share one ClipCache
 * object, so a change of folder also reaches clips made earlier.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/AudioRecipeReader.h"
#include "platform/audio/FileBytes.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavEncoder.h"

#include "platform/audio/ClipCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace sk::platform {

namespace {

void Log(const std::string& line) { std::fprintf(stderr, "[audio] %s\n", line.c_str()); }

// Both an unreadable and an empty file give an empty string; ok tells them apart.
std::string ReadText(const std::string& path, bool& ok) {
    auto bytes = ReadFileBytes(path);
    ok = bytes.has_value();
    return ok ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A clip rendered by render on its first load, or read from the cache when a render of
// the same inputs (key) is kept there.
AudioClipPtr Deferred(const std::string& name, int rate, std::int64_t frames, std::uint64_t key,
                      const std::shared_ptr<ClipCache>& cache, std::function<AudioClipPtr()> render) {
    // Captures copies, so the loader stays valid without the bank. The frames promised here must
    // equal what render produces, or the stored file will not match on the next Read.
    return std::make_shared<AudioClip>(name, 1, rate, frames, [=] {
        if (auto kept = cache->Read(name, key, rate, 1, frames)) return std::move(*kept);
        std::vector<std::int16_t> pcm = AudioClip::ToPcm16(render()->Samples());
        // The result is ignored because a failed write costs only another render in a later run.
        cache->Write(name, key, rate, 1, pcm);
        return pcm;
    });
}

// The key of a render: the recipe's own JSON, what else it reads, the rate and the synth.
std::uint64_t RenderKey(const nlohmann::json& recipe, const nlohmann::json& shared, int rate) {
    // dump() writes object keys in sorted order without whitespace, so reformatting the JSON keeps
    // the key. A change in the synth's sound needs a new OutputVersion, or old renders are still
    // read back.
    return ClipCache::Hash(recipe.dump() + '|' + shared.dump() + '|' + std::to_string(rate) + '|' +
                           std::to_string(Synth::OutputVersion));
}

// The entry of a list whose "name" is name (the reader has checked the file).
const nlohmann::json& Named(const nlohmann::json& list, const std::string& name) {
    // Static, so that the reference returned for a missing name stays valid.
    static const nlohmann::json none;
    for (const nlohmann::json& entry : list)
        if (entry.is_object() && entry.value("name", std::string()) == name) return entry;
    return none;
}

} // namespace

SoundBank::SoundBank() : _cache(std::make_shared<ClipCache>()) {}

SoundBank::~SoundBank() = default;

// Assigns into the shared object instead of replacing the pointer, since existing loaders hold
// that pointer.
void SoundBank::SetCacheDir(const std::filesystem::path& dir) { *_cache = ClipCache(dir); }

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
    // Both calls run before the results are combined, so a bad synth text does not keep the music
    // from loading.
    const bool synthOk = LoadSynth(synthJson, error);
    const bool musicOk = LoadMusic(musicJson, musicError);
    if (error.empty()) error = musicError;
    return synthOk && musicOk;
}

bool SoundBank::LoadSynth(const std::string& text, std::string& error) {
    SynthLibrary lib;
    if (!AudioRecipeReader::ReadSynth(text, lib, error)) return false;
    // A second parse, because the key hashes the raw JSON and the reader returns only structs.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const auto synth = std::make_shared<const Synth>(lib.sampleRate);
    for (SynthRecipe& recipe : lib.sounds) {
        // Must come before the move below, which takes the recipe's name away. A sound reads
        // nothing beyond its own recipe, hence the null.
        const std::uint64_t key = RenderKey(Named(root["sounds"], recipe.name), nullptr, synth->SampleRate());
        auto shared = std::make_shared<const SynthRecipe>(std::move(recipe));
        // A clip already stored under this name is replaced; in a full load the music comes
        // second, so a track wins over a sound of the same name.
        _clips[shared->name] = Deferred(shared->name, synth->SampleRate(), synth->Frames(*shared), key, _cache,
                                        [synth, shared] { return synth->Render(*shared); });
    }
    return true;
}

bool SoundBank::LoadMusic(const std::string& text, std::string& error) {
    MusicLibrary lib;
    if (!AudioRecipeReader::ReadMusic(text, lib, error)) return false;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const auto synth = std::make_shared<const Synth>(lib.sampleRate);
    const auto instruments = std::make_shared<const std::vector<SynthInstrument>>(std::move(lib.instruments));
    for (MusicTrack& track : lib.tracks) {
        // The whole instrument list goes into each track's key, so editing one instrument renders
        // every track anew.
        const std::uint64_t key = RenderKey(Named(root["tracks"], track.name), root["instruments"], synth->SampleRate());
        auto shared = std::make_shared<const MusicTrack>(std::move(track));
        _clips[shared->name] = Deferred(shared->name, synth->SampleRate(), synth->TrackFrames(*shared), key, _cache,
                                        [synth, shared, instruments] { return synth->RenderTrack(*shared, *instruments); });
    }
    // Reached only after a successful read, so an invalid text leaves the earlier lists and clips
    // in place.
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
    // The write stands left of && so that one failure does not skip the remaining files.
    for (const std::string& name : Names()) ok = WavEncoder::WriteFile(*_clips.at(name), dir + "/" + name + ".wav") && ok;
    return ok;
}

} // namespace sk::platform
