#pragma once

#include "platform/audio/IAudioOutput.h"

#include <cstdint>

namespace sk::platform {

class AudioMixer;

// The default SDL audio device fed from the mixer on SDL's audio thread. When there is
// no device (or the dummy driver, or opening fails) the game runs silently: one log
// line, IsActive() false, nothing else changes.
class SdlAudioDevice final : public IAudioOutput {
public:
    // Opens the device at 48 kHz stereo float (or what SDL grants) and starts it; the
    // mixer's output rate is set to the granted rate. mixer must outlive the device.
    explicit SdlAudioDevice(AudioMixer& mixer);
    // Stops the callback and closes the device.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsActive() const override { return _device != 0; }
    int SampleRate() const override { return _sampleRate; }
    void SetPaused(bool paused) override;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    AudioMixer& _mixer;
    std::uint32_t _device = 0;
    int _sampleRate = 48000;
    bool _ownsSubsystem = false;
};

} // namespace sk::platform
