/*
 * Holds a sound's samples either as given floats or as 16-bit PCM made on demand. A deferred clip
 * has its frame count from the start, and Load later forces the samples to that length.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace sk::platform {

namespace {

int ValidRate(int rate) { return rate > 0 ? rate : 48000; }

} // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)),
      _channels(std::clamp(channels, 1, 2)),
      _sampleRate(ValidRate(sampleRate)),
      _samples(std::move(samples)) {
    // Drops an incomplete last frame: 7 stereo samples make 3 frames, and 6 samples are kept.
    _frames = static_cast<std::int64_t>(_samples.size()) / _channels;
    _samples.resize(static_cast<std::size_t>(_frames * _channels));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames, Loader load)
    : _name(std::move(name)),
      _channels(std::clamp(channels, 1, 2)),
      _sampleRate(ValidRate(sampleRate)),
      _frames(std::max<std::int64_t>(0, frames)),
      _loader(std::move(load)) {}

void AudioClip::Load() const {
    if (!_loader) return;
    // Threads that arrive during the first load wait for it. If the loader throws, a later call
    // tries again.
    std::call_once(_once, [this] {
        _pcm = _loader();
        _pcm.resize(static_cast<std::size_t>(_frames * _channels), 0);
        // Set last, so a thread that sees it true can read the finished samples.
        _loaded = true;
    });
}

std::vector<float> AudioClip::Samples() const {
    Load();
    if (_pcm.empty()) return _samples;
    std::vector<float> out(_pcm.size());
    for (std::size_t i = 0; i < _pcm.size(); ++i) out[i] = static_cast<float>(_pcm[i]) * (1.0f / 32768.0f);
    return out;
}

std::int16_t AudioClip::ToPcm16(float sample) {
    // NaN and infinity become silence, and the clamp keeps the result within 16 bits: 1.0 gives
    // 32767 and -1.0 gives -32767.
    const float s = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::int16_t>(std::lround(s * 32767.0f));
}

std::vector<std::int16_t> AudioClip::ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) { return ToPcm16(s); });
    return out;
}

} // namespace sk::platform
