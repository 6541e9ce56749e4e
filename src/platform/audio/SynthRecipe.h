#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sk::platform {

// Oscillator shapes of a synth layer.
enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// Attack-decay-sustain-release contour; times in seconds, sustain a level 0..1. A hit
// holds the sustain level for hold seconds (sounds) or until the note ends (music).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float hold = 0.0f;
    float release = 0.05f;
};

// One oscillator with its envelope, pitch sweep and filters, struck once or repeatedly.
struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 0.0f;     // Hz; 0 means the note's frequency times ratio
    float ratio = 1.0f;         // multiple of the note's frequency (instruments)
    float sweep = 1.0f;         // frequency factor reached after sweepTime (exponential glide)
    float sweepTime = 0.0f;     // seconds; 0 means over the whole hit
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // cents
    float gain = 1.0f;
    float delay = 0.0f;         // seconds from the start of the sound or note
    float every = 0.0f;         // seconds between repeated hits; 0 strikes once
    int repeats = 1;            // hits when every > 0; 0 fills the sound's length
    float pitchJitter = 0.0f;   // semitones of seeded random detune per hit
    float lowPass = 0.0f;       // one-pole cutoff in Hz; 0 is off
    float highPass = 0.0f;      // one-pole cutoff in Hz; 0 is off
    Envelope envelope;
};

// A sound effect: layers mixed into a mono clip of a fixed length. Looping sounds wrap
// their tails around to the start so the loop has no seam.
struct SynthRecipe {
    std::string name;
    float length = 0.5f;   // seconds
    float gain = 1.0f;     // applied when peak is 0
    float peak = 0.0f;     // when > 0 the clip is scaled to this peak level
    bool loop = false;
    std::uint32_t seed = 1;
    std::vector<SynthLayer> layers;
};

// A playable instrument: layers whose frequencies follow the note (ratio), gated by
// the note's length.
struct SynthInstrument {
    std::string name;
    std::vector<SynthLayer> layers;
};

} // namespace sk::platform
