#pragma once

#include "platform/audio/MusicTrack.h"
#include "platform/audio/SynthRecipe.h"

#include <string>
#include <vector>

namespace sk::platform {

// The sound effect recipes of synth.json.
struct SynthLibrary {
    int sampleRate = 48000;
    std::vector<SynthRecipe> sounds;
};

// The instruments, tracks and track lists of music.json.
struct MusicLibrary {
    int sampleRate = 48000;
    std::vector<SynthInstrument> instruments;
    std::vector<MusicTrack> tracks;
    std::string menu;                   // the track that starts the menu music
    std::vector<std::string> playlist;  // menu tracks that follow it in turn
    std::vector<std::string> ambience;  // loops played during a level
};

// Parses the synthesizer's data files. Strict: an unknown key, a value out of range or
// a reference to a missing instrument or track fails the whole file with a message
// naming the place.
class AudioRecipeReader {
public:
    // Parses synth.json text into out; false with error set when it is invalid.
    static bool ReadSynth(const std::string& text, SynthLibrary& out, std::string& error);
    // Parses music.json text into out; false with error set when it is invalid.
    static bool ReadMusic(const std::string& text, MusicLibrary& out, std::string& error);
    // MIDI number of a note name such as "C4", "F#3" or "Bb2"; -1 when malformed.
    static int NoteNumber(const std::string& name);
};

} // namespace sk::platform
