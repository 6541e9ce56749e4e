/*
 * Checks that each Pump pulls the requested number of frames from the mixer as interleaved stereo
 * and moves the source's time along, and that a paused output pulls nothing.
 */
#include "platform/audio/NullAudioOutput.h"

#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(NullAudioOutputTest, PumpRendersWhatADeviceWouldPlay) {
    AudioMixer mixer(32000);
    NullAudioOutput output(mixer);
    EXPECT_FALSE(output.IsActive());
    EXPECT_EQ(output.SampleRate(), 32000);

    const SourceId s = mixer.CreateSource();
    mixer.Play(s, std::make_shared<AudioClip>("c", 1, 32000, std::vector<float>(100, 0.25f)));
    const auto first = output.Pump(60);
    // 60 frames of two channels.
    ASSERT_EQ(first.size(), 120u);
    EXPECT_FLOAT_EQ(first[0], 0.25f);
    EXPECT_FLOAT_EQ(first[119], 0.25f);
    EXPECT_NEAR(mixer.Time(s), 60.0 / 32000, 1e-9);

    output.SetPaused(true);
    EXPECT_TRUE(output.Pump(60).empty());
    EXPECT_NEAR(mixer.Time(s), 60.0 / 32000, 1e-9); // nothing pulled while paused
    output.SetPaused(false);
    const auto rest = output.Pump(60);
    // The clip has 100 frames and 60 were played, so frame 39 is its last and frame 40 is silent.
    EXPECT_FLOAT_EQ(rest[2 * 39], 0.25f);
    EXPECT_FLOAT_EQ(rest[2 * 40], 0.0f);
}

} // namespace
} // namespace sk::platform
