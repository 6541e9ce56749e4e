#pragma once

#include "audio/AudioInfoData.h"
#include "util/DataError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::platform {
class SoundBank;
}

namespace sk {

// Volume and pitch of a looping source set on the scene (not taken from the sound table).
struct LoopSourceConfig {
    float volume = 1.0f;
    float pitch = 1.0f;
};

// The music player's clips (by sound-bank name) and its fade levels and times in seconds.
struct MusicConfig {
    std::string mainBGMClip;
    std::vector<std::string> BGMClips;
    std::vector<std::string> ambianceClips;
    float menuVolume = 0.5f;       // target of the menu music's fade-in
    float menuFadeIn = 10.0f;
    float handOverFadeOut = 10.0f; // fade between playlist tracks, ending with the track
    float ambienceVolume = 0.1f;
    float ambienceFadeIn = 5.0f;
    float stateFadeOut = 1.0f;     // fade to silence on a game-state change
};

// The game's audio tables (data/config/audio.json): the sound table, the two knitting loop
// sources and the music.
struct AudioConfig {
    AudioInfoData audioInfoData;
    LoopSourceConfig audioSourceLoop;
    LoopSourceConfig otherAudioSourceLoop;
    MusicConfig music;
    // The file the tables came from, for errors found later.
    std::string file;

    // Reads an audio file; every value must be present, of its type and in range.
    static DataResult<AudioConfig> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<AudioConfig> Parse(std::string_view text, const std::string& file);

    // The first clip named by the tables that bank lacks, as an error naming the field;
    // empty when every clip is there. Checked once the bank has loaded, before the game starts.
    std::optional<DataError> CheckClips(const platform::SoundBank& bank) const;
};

} // namespace sk
