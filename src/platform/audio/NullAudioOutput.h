#pragma once

#include "platform/audio/IAudioOutput.h"

#include <span>
#include <vector>

namespace sk::platform {

class AudioMixer;

// Headless output: nothing pulls on its own. Tests and tools call Pump to render what
// a device would have played.
class NullAudioOutput final : public IAudioOutput {
public:
    // An output reading from mixer (which must outlive it) at the mixer's rate.
    explicit NullAudioOutput(AudioMixer& mixer);

    bool IsActive() const override { return false; }
    int SampleRate() const override;
    void SetPaused(bool paused) override { _paused = paused; }

    // Renders frames of interleaved stereo from the mixer and returns them (empty
    // while paused); the buffer stays valid until the next call.
    std::span<const float> Pump(int frames);

private:
    AudioMixer& _mixer;
    bool _paused = false;
    std::vector<float> _buffer;
};

} // namespace sk::platform
