#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace sk::platform {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)),
      _channels(std::clamp(channels, 1, 2)),
      _sampleRate(sampleRate > 0 ? sampleRate : 48000),
      _samples(std::move(samples)) {
    _frames = static_cast<std::int64_t>(_samples.size()) / _channels;
    _samples.resize(static_cast<std::size_t>(_frames * _channels));
}

} // namespace sk::platform
