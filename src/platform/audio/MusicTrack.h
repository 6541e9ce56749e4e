#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sk::platform {

// One note: pitch as a MIDI number (60 = C4), start and length in beats.
struct MusicNote {
    float pitch = 60.0f;
    float start = 0.0f;
    float length = 1.0f;
    float velocity = 1.0f;
};

// The notes one instrument plays in a track.
struct MusicPart {
    std::string instrument;
    float gain = 1.0f;
    std::vector<MusicNote> notes;
};

// A feedback echo over the whole track (circular, so loops stay seamless).
struct MusicEcho {
    float beats = 0.0f;     // delay; 0 is off
    float feedback = 0.0f;  // 0..0.9
    float mix = 0.0f;       // wet level added to the dry track
};

// A music track or ambience loop: parts rendered into one looping mono clip of
// beats at tempo.
struct MusicTrack {
    std::string name;
    float tempo = 90.0f;  // beats per minute
    float beats = 16.0f;  // track length
    float gain = 1.0f;
    float peak = 0.0f;    // when > 0 the clip is scaled to this peak level
    bool loop = true;
    std::uint32_t seed = 1;
    MusicEcho echo;
    std::vector<MusicPart> parts;
};

} // namespace sk::platform
