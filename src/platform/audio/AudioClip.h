#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sk::platform {

// A decoded or synthesized sound: interleaved samples (mono or stereo) at a sample rate,
// held as floats or, compact, as 16-bit PCM. A deferred clip knows its length at once and
// makes its samples on the first Load (the mixer loads a clip when it is played), so clips
// nobody plays cost neither time nor memory. Immutable once loaded; shared between the game
// and the mixer.
class AudioClip {
public:
    // Makes the 16-bit samples of a deferred clip (frames * channels of them).
    using Loader = std::function<std::vector<std::int16_t>()>;

    // An empty clip (no frames, 48 kHz mono).
    AudioClip() = default;
    // Takes ownership of interleaved samples; channels is 1 or 2 (clamped), the sample
    // count is cut down to whole frames and a non-positive rate becomes 48 kHz.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    // A deferred compact clip of frames frames; load runs once, on the first Load. Samples
    // it gives beyond frames are cut and missing ones are silence.
    AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames, Loader load);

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

    // Makes a deferred clip's samples (once; safe from any thread); nothing for others.
    void Load() const;
    // Whether the samples are there to read.
    bool IsLoaded() const { return !_loader || _loaded; }
    // Whether the samples are held as 16-bit PCM.
    bool IsCompact() const { return _loader || !_pcm.empty(); }
    // Bytes the samples take (0 for a deferred clip not yet loaded).
    std::size_t SampleBytes() const { return _samples.size() * sizeof(float) + _pcm.size() * sizeof(std::int16_t); }

    // The interleaved samples as floats (a copy; loads a deferred clip).
    std::vector<float> Samples() const;
    // The sample of one channel at a frame of a loaded clip; the caller keeps both in range.
    float At(std::int64_t frame, int channel) const {
        const auto i = static_cast<std::size_t>(frame * _channels + channel);
        return _pcm.empty() ? _samples[i] : static_cast<float>(_pcm[i]) * (1.0f / 32768.0f);
    }

    // A float sample (clamped to -1..1) as 16-bit PCM, rounded.
    static std::int16_t ToPcm16(float sample);
    // Float samples as 16-bit PCM.
    static std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

private:
    std::string _name;
    int _channels = 1;
    int _sampleRate = 48000;
    std::int64_t _frames = 0;
    std::vector<float> _samples;
    // Written once by Load of a deferred clip, read-only after.
    mutable std::vector<std::int16_t> _pcm;
    Loader _loader;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _loaded{false};
};

// Clips are handed around shared so a voice keeps its clip alive while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace sk::platform
