#pragma once

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sk::platform {

class ClipCache;

// Every synthesized sound and music clip of the game, made from the recipes in data/audio/
// and looked up by name. Loading reads the recipes only: each clip is a deferred compact
// clip, rendered when it is first played (or read back from the cache folder, where each
// render is kept under its recipe's hash), so a run renders only what it plays.
class SoundBank {
public:
    SoundBank();
    ~SoundBank();

    // Reads dataDir/audio/synth.json and dataDir/audio/music.json and makes a clip of
    // every recipe. A missing or invalid file is logged and gives false; clips of a valid
    // file still load.
    bool Load(const std::string& dataDir);
    // The same from the two files' texts; error holds the first problem.
    bool LoadFromText(const std::string& synthJson, const std::string& musicJson, std::string& error);

    // The clip of a sound or track name; null and a log line when there is none.
    AudioClipPtr Get(std::string_view name) const;
    // Whether a clip of that name exists (no log).
    bool Has(std::string_view name) const;
    // Names of every clip, sorted.
    std::vector<std::string> Names() const;

    // The track that starts the menu music.
    const std::string& MenuTrack() const { return _menu; }
    // Menu tracks that follow it in turn.
    const std::vector<std::string>& Playlist() const { return _playlist; }
    // Ambience loops for play.
    const std::vector<std::string>& Ambience() const { return _ambience; }

    // Keeps renders in dir from now on (and reads them back); empty keeps none.
    void SetCacheDir(const std::filesystem::path& dir);

    // Writes every clip to dir as <name>.wav for listening; false when one fails.
    bool WriteWavFiles(const std::string& dir) const;

private:
    bool LoadSynth(const std::string& text, std::string& error);
    bool LoadMusic(const std::string& text, std::string& error);

    std::unordered_map<std::string, AudioClipPtr> _clips;
    std::shared_ptr<ClipCache> _cache;  // shared with the clips' loaders
    std::string _menu;
    std::vector<std::string> _playlist;
    std::vector<std::string> _ambience;
};

} // namespace sk::platform
