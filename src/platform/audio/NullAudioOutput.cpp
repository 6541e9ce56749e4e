/*
 * Renders the mixer's output on request into one reused buffer.
 */
#include "platform/audio/NullAudioOutput.h"

#include "platform/audio/AudioMixer.h"

namespace sk::platform {

NullAudioOutput::NullAudioOutput(AudioMixer& mixer) : _mixer(mixer) {}

int NullAudioOutput::SampleRate() const { return _mixer.OutputRate(); }

std::span<const float> NullAudioOutput::Pump(int frames) {
    if (_paused || frames <= 0) return {};
    // Two floats per frame, left and right: 256 frames take 512 floats.
    _buffer.resize(static_cast<std::size_t>(frames) * 2);
    _mixer.Render(_buffer.data(), frames);
    return _buffer;
}

} // namespace sk::platform
