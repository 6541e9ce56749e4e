/*
 * Decodes small Ogg Vorbis fixtures and checks channel count, rate, length and, for the mono tone,
 * pitch and peak. The remaining tests damage or shorten the same streams and expect an error each
 * time, never a partly decoded clip.
 */
#include "platform/audio/VorbisDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace sk::platform {
namespace {

// Test tones: 0.5 s of 440 Hz mono at 22.05 kHz, and 0.3 s of stereo at 44.1 kHz.
const std::string Fixtures = "tests/platform/fixtures/";

// The path is relative to the working directory. A file that can't be opened gives an empty
// vector, so the damage tests assert that they read something before they use it.
std::vector<std::uint8_t> Read(const std::string& name) {
    std::ifstream in(Fixtures + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VorbisDecoderTest, DecodesMonoAndStereoStreams) {
    const ClipResult mono = VorbisDecoder::DecodeFile(Fixtures + "mono440.ogg");
    ASSERT_TRUE(mono.Ok()) << mono.error;
    EXPECT_EQ(mono.clip->Channels(), 1);
    EXPECT_EQ(mono.clip->SampleRate(), 22050);
    EXPECT_NEAR(mono.clip->Length(), 0.5, 0.01);
    int crossings = 0;
    float peak = 0.0f;
    const auto& s = mono.clip->Samples();
    for (std::size_t i = 1; i < s.size(); ++i) {
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
        peak = std::max(peak, std::fabs(s[i]));
    }
    // Half a second of 440 Hz has 220 periods and so about 440 sign changes; halved and divided by
    // 0.5 s this gives 440 again.
    EXPECT_NEAR(crossings / 2.0 / mono.clip->Length(), 440.0, 5.0);
    EXPECT_NEAR(peak, 0.5f, 0.05f);

    const ClipResult stereo = VorbisDecoder::Decode(Read("stereo.ogg"), "stereo");
    ASSERT_TRUE(stereo.Ok()) << stereo.error;
    EXPECT_EQ(stereo.clip->Channels(), 2);
    EXPECT_EQ(stereo.clip->SampleRate(), 44100);
    EXPECT_NEAR(stereo.clip->Length(), 0.3, 0.01);
    EXPECT_EQ(stereo.clip->Name(), "stereo");
}

TEST(VorbisDecoderTest, GarbageAndMissingFilesGiveErrors) {
    EXPECT_FALSE(VorbisDecoder::Decode({}, "empty").Ok());
    // Begins with the marker of a real Ogg page, so a check of the first four bytes alone would
    // let it through.
    const std::vector<std::uint8_t> text = {'O', 'g', 'g', 'S', 'n', 'o', 't', ' ', 'o', 'g', 'g'};
    const ClipResult r = VorbisDecoder::Decode(text, "text");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("text"), std::string::npos);
    EXPECT_FALSE(VorbisDecoder::DecodeFile(Fixtures + "missing.ogg").Ok());
}

TEST(VorbisDecoderTest, TruncatedStreamsGiveErrors) {
    const std::vector<std::uint8_t> bytes = Read("mono440.ogg");
    ASSERT_FALSE(bytes.empty());
    const ClipResult whole = VorbisDecoder::Decode(bytes, "whole");
    ASSERT_TRUE(whole.Ok());
    for (std::size_t cut = 0; cut < bytes.size(); cut += 13) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        const ClipResult r = VorbisDecoder::Decode(part, "cut");
        EXPECT_FALSE(r.Ok()) << cut;
    }
    // Nearly all of the audio is still there, and only the end of the last page is short. The
    // decoder must report this as truncation and not return what it has.
    const std::vector<std::uint8_t> lastByteMissing(bytes.begin(), bytes.end() - 1);
    const ClipResult r = VorbisDecoder::Decode(lastByteMissing, "cut");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("truncated"), std::string::npos) << r.error;
}

TEST(VorbisDecoderTest, CorruptedStreamsGiveErrors) {
    const std::vector<std::uint8_t> bytes = Read("stereo.ogg");
    ASSERT_FALSE(bytes.empty());
    // The fixed seed repeats the same damage in every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bad = bytes;
        // Between one and eight changes per round. The mask is 1 to 255, never zero, so each
        // change really alters its byte. Ogg pages carry a checksum, which lets damage be noticed
        // even inside the audio data.
        for (int flips = 0; flips < 1 + round % 8; ++flips)
            bad[rng() % bad.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        const ClipResult r = VorbisDecoder::Decode(bad, "fuzz");
        EXPECT_FALSE(r.Ok()) << round;
        EXPECT_FALSE(r.error.empty());
    }
}

} // namespace
} // namespace sk::platform
