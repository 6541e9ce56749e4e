#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sk::platform {

// A decoded or synthesized sound: interleaved float samples (mono or stereo) at a
// sample rate. Immutable once built; shared between the game and the mixer.
class AudioClip {
public:
    // An empty clip (no frames, 48 kHz mono).
    AudioClip() = default;
    // Takes ownership of interleaved samples; channels is 1 or 2 (clamped), the sample
    // count is cut down to whole frames and a non-positive rate becomes 48 kHz.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    // The clip's name (the recipe or file it came from).
    const std::string& Name() const { return _name; }
    // 1 for mono, 2 for stereo.
    int Channels() const { return _channels; }
    // Frames per second of the stored samples.
    int SampleRate() const { return _sampleRate; }
    // Number of frames (one sample per channel each).
    std::int64_t Frames() const { return _frames; }
    // Duration in seconds at the clip's own rate.
    double Length() const { return static_cast<double>(_frames) / _sampleRate; }
    // Whether the clip holds no frames.
    bool IsEmpty() const { return _frames == 0; }
    // The interleaved samples.
    const std::vector<float>& Samples() const { return _samples; }
    // The sample of one channel at a frame; the caller keeps both in range.
    float At(std::int64_t frame, int channel) const {
        return _samples[static_cast<std::size_t>(frame * _channels + channel)];
    }

private:
    std::string _name;
    int _channels = 1;
    int _sampleRate = 48000;
    std::int64_t _frames = 0;
    std::vector<float> _samples;
};

// Clips are handed around shared so a voice keeps its clip alive while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace sk::platform
