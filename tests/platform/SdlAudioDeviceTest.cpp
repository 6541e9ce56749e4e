#include "platform/sdl/SdlAudioDevice.h"

#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sk::platform {
namespace {

// Without a usable device the game keeps running silently and says so once.
TEST(SdlAudioDeviceTest, RunsSilentlyWithoutADevice) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        AudioMixer mixer(48000);
        testing::internal::CaptureStderr();
        {
            SdlAudioDevice device(mixer);
            EXPECT_FALSE(device.IsActive()) << driver;
            EXPECT_EQ(device.SampleRate(), 48000);
            device.SetPaused(true);
            device.SetPaused(false);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("running silently"), std::string::npos) << driver;
        EXPECT_EQ(log.find('\n'), log.size() - 1) << log;

        // The mixer still works for the game.
        const SourceId s = mixer.CreateSource();
        mixer.Play(s, std::make_shared<AudioClip>("c", 1, 48000, std::vector<float>(10, 0.1f)));
        std::vector<float> out(4);
        mixer.Render(out.data(), 2);
        EXPECT_FLOAT_EQ(out[0], 0.1f);
    }
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace sk::platform
