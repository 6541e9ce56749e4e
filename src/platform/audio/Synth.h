#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicTrack.h"
#include "platform/audio/SynthRecipe.h"

#include <cstdint>
#include <vector>

namespace sk::platform {

// Renders our own sounds and music from recipes into mono clips. Deterministic: the
// same recipe and rate always give the same samples (noise comes from the recipe's seed).
class Synth {
public:
    // A synth rendering at sampleRate frames per second (48 kHz when not positive).
    explicit Synth(int sampleRate = 48000);

    // Frames per second of the clips it renders.
    int SampleRate() const { return _sampleRate; }
    // Raised whenever the same recipe renders differently, so stored renders are remade.
    static constexpr int OutputVersion = 1;

    // Frames the clip of a recipe or track has, without rendering it.
    std::int64_t Frames(const SynthRecipe& recipe) const;
    std::int64_t TrackFrames(const MusicTrack& track) const;

    // Renders a sound effect into a clip named after the recipe.
    AudioClipPtr Render(const SynthRecipe& recipe) const;
    // Renders a music track; parts naming an instrument not in instruments are skipped.
    AudioClipPtr RenderTrack(const MusicTrack& track, const std::vector<SynthInstrument>& instruments) const;

    // Adds one strike of layers into buffer from startSeconds on: at baseFrequency
    // (for layers without their own frequency), held for gateSeconds (negative: each
    // layer's own attack, decay and hold), scaled by gain. Samples past the end wrap to
    // the start when wrap is set and are dropped otherwise.
    void AddNote(const std::vector<SynthLayer>& layers, float baseFrequency, float gateSeconds,
                 double startSeconds, float gain, std::uint32_t seed, std::vector<float>& buffer,
                 bool wrap) const;

    // Frames one strike of layers lasts when held for gateSeconds (negative: each
    // layer's own attack, decay and hold), tails included.
    std::int64_t NoteFrames(const std::vector<SynthLayer>& layers, double gateSeconds) const;

private:
    std::int64_t HitFrames(const SynthLayer& layer, double gateSeconds) const;
    void AddHit(const SynthLayer& layer, double frequency, float gateSeconds, std::int64_t startFrame,
                float gain, std::uint32_t& noise, std::vector<float>& buffer, bool wrap) const;
    void Finish(std::vector<float>& samples, float gain, float peak, bool loop) const;

    int _sampleRate;
};

} // namespace sk::platform
