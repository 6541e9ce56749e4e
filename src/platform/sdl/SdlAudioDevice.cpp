/*
 * Opens the default SDL output as stereo float and lets SDL pull samples from the mixer through a
 * static callback. The constructor does the whole setup, and on each path that fails _device stays
 * 0, which turns SetPaused and the close in the destructor into no-ops. Once playback starts, the
 * mixer is used from SDL's audio thread.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace sk::platform {

namespace {

constexpr int WantedRate = 48000;
constexpr Uint16 WantedFrames = 1024;

void LogSilent(const char* why) { std::fprintf(stderr, "[audio] no sound device (%s); running silently\n", why); }

} // namespace

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer) : _mixer(mixer), _sampleRate(mixer.OutputRate()) {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
        LogSilent("dummy driver");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSilent(SDL_GetError());
        return;
    }
    // From here on an SDL_QuitSubSystem is owed; a failed open pays it at once and clears the flag
    // so the destructor does not repeat it.
    _ownsSubsystem = true;

    SDL_AudioSpec want{};
    want.freq = WantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = WantedFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts format and channel count for us; only the rate and buffer size may differ.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        LogSilent(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsSubsystem = false;
        return;
    }
    _device = device;
    _sampleRate = have.freq;
    _mixer.SetOutputRate(have.freq);
    // SDL opens a device paused, so no callback runs before the mixer has the granted rate.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback to end, so none reaches this object afterwards.
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (_device != 0) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A frame is two 4-byte floats: 8192 bytes make 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->_mixer.Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace sk::platform
