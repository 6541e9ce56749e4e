#include "platform/sdl/SdlAudioDevice.h"

#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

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

// SDL's disk driver plays into a file: the callback path feeds it from the mixer.
TEST(SdlAudioDeviceTest, FeedsTheDeviceFromTheMixer) {
    const std::string file = (std::filesystem::temp_directory_path() / ("sk_sdl_audio_" + std::to_string(getpid()) + ".raw")).string();
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    AudioMixer mixer(44100);
    const SourceId s = mixer.CreateSource();
    mixer.SetLoop(s, true);
    mixer.Play(s, std::make_shared<AudioClip>("c", 1, 48000, std::vector<float>(480, 0.25f)));
    {
        SdlAudioDevice device(mixer);
        if (!device.IsActive()) {
            unsetenv("SDL_AUDIODRIVER");
            GTEST_SKIP() << "SDL has no disk audio driver here";
        }
        EXPECT_EQ(device.SampleRate(), 48000);
        EXPECT_EQ(mixer.OutputRate(), 48000); // the mixer follows the granted rate
        // Wait (bounded) for the audio thread to pull a few buffers.
        for (int i = 0; i < 500 && mixer.Time(s) == 0.0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GT(mixer.Time(s), 0.0);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 8u);
    // The device may write silence before its first callback on a busy machine; what
    // matters is that the mixer's samples reach it, on both channels.
    bool fed = false;
    for (std::size_t at = 0; at + 8 <= bytes.size() && !fed; at += 8) {
        float frame[2];
        std::memcpy(frame, bytes.data() + at, sizeof frame);
        fed = frame[0] == 0.25f && frame[1] == 0.25f;
    }
    EXPECT_TRUE(fed) << "no frame of the mixer's 0.25 signal in " << bytes.size() << " bytes";
    std::filesystem::remove(file);
}

} // namespace
} // namespace sk::platform
