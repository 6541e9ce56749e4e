/*
 * Encodes clips to 16-bit WAV and decodes them again, so the encoder is checked through WavDecoder
 * and not byte by byte.
 */
#include "platform/audio/WavEncoder.h"

#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(WavEncoderTest, RoundTripsThroughTheDecoder) {
    const AudioClip mono("mono", 1, 22050, {0.0f, 0.5f, -0.5f, 0.999f, -1.0f, 1.7f, -3.0f});
    const std::vector<std::uint8_t> bytes = WavEncoder::Encode(mono);
    // A 44-byte header and two bytes for each of the seven samples, 58 in all.
    EXPECT_EQ(bytes.size(), 44u + 2u * 7u);
    const ClipResult back = WavDecoder::Decode(bytes, "back");
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.clip->SampleRate(), 22050);
    const std::vector<float> expected = {0.0f, 0.5f, -0.5f, 0.999f, -1.0f, 1.0f, -1.0f}; // clamped to full scale
    // The tolerance is two 16-bit steps, enough for rounding and for 1.0 being stored as 32767 /
    // 32768.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(back.clip->Samples()[i], expected[i], 1.0 / 16384) << i;

    const AudioClip stereo("stereo", 2, 48000, {0.25f, -0.25f, 0.125f, -0.125f});
    const ClipResult stereoBack = WavDecoder::Decode(WavEncoder::Encode(stereo), "back");
    ASSERT_TRUE(stereoBack.Ok());
    EXPECT_EQ(stereoBack.clip->Channels(), 2);
    EXPECT_EQ(stereoBack.clip->Frames(), 2);
    // The second channel of the second frame is the last of the four interleaved samples.
    EXPECT_NEAR(stereoBack.clip->At(1, 1), -0.125f, 1.0 / 16384);
}

TEST(WavEncoderTest, UnwritablePathFails) {
    EXPECT_FALSE(WavEncoder::WriteFile(AudioClip("x", 1, 8000, {0.0f}), "/nonexistent/dir/x.wav"));
}

} // namespace
} // namespace sk::platform
