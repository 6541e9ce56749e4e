/*
 * Builds WAV files in memory and checks what the decoder makes of them. WavSpec describes the
 * header, MakeWav writes it around raw sample bytes with the help of Put and Tag, and the tests
 * decode the result. Valid files must give the expected floats, while malformed and shortened ones
 * must give an error that is not empty.
 */
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace sk::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low bytes of v, lowest first, as WAV stores numbers: 0x1234 in two bytes becomes
// 0x34, 0x12.
void Put(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Reads exactly four characters, so t must have at least that many; "fmt " needs its trailing
// space.
void Tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// The test cases fill this by position, as in {1, 2, 48000, 24, true}, so the order of the fields
// must not change.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    bool extensible = false;
    bool oddChunkBeforeData = false;
    // Added to the block size in the header, to make it disagree with channels and bits.
    int blockAlignDelta = 0;
};

// A WAV file around raw sample bytes, written the way common tools write them.
Bytes MakeWav(const WavSpec& w, const Bytes& data) {
    Bytes fmt;
    // Bytes per frame: 24-bit stereo gives 2 * 24 / 8 = 6.
    const std::uint16_t block = static_cast<std::uint16_t>(w.channels * w.bits / 8 + w.blockAlignDelta);
    // 0xFFFE marks an extensible header, in which the real format code moves to the sub-format
    // below.
    Put(fmt, w.extensible ? 0xFFFE : w.format, 2);
    Put(fmt, w.channels, 2);
    Put(fmt, w.rate, 4);
    Put(fmt, w.rate * block, 4);
    Put(fmt, block, 2);
    Put(fmt, w.bits, 2);
    if (w.extensible) {
        Put(fmt, 22, 2);      // extension size
        Put(fmt, w.bits, 2);  // valid bits
        Put(fmt, 0, 4);       // channel mask
        Put(fmt, w.format, 2); // sub-format GUID, first two bytes
        // The rest of the 16-byte GUID stays zero, so the extensible cases decode only if the
        // format is taken from its first two bytes.
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    Bytes b;
    Tag(b, "RIFF");
    Put(b, 0, 4); // patched below
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    Put(b, static_cast<std::uint32_t>(fmt.size()), 4);
    b.insert(b.end(), fmt.begin(), fmt.end());
    if (w.oddChunkBeforeData) {
        Tag(b, "LIST");
        // The size leaves out the pad byte that RIFF puts after a chunk of odd length. A reader
        // that skips just three bytes lands on the pad and misses the data chunk.
        Put(b, 3, 4);
        b.insert(b.end(), {'a', 'b', 'c', 0}); // three bytes and the pad byte
    }
    Tag(b, "data");
    Put(b, static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    // The RIFF size excludes the tag and the size field itself: a 48-byte file stores 40.
    const auto riff = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

Bytes Floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        std::uint32_t raw;
        // Copies the bits, since a conversion would turn 0.25 into the integer 0.
        std::memcpy(&raw, &v, 4);
        Put(b, raw, 4);
    }
    return b;
}

struct FormatCase {
    const char* label;
    WavSpec format;
    Bytes data;
    std::vector<float> expected;
};

class WavFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormatTest, DecodesSamplesToFloats) {
    const FormatCase& c = GetParam();
    const ClipResult r = WavDecoder::Decode(MakeWav(c.format, c.data), c.label);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.clip->Channels(), c.format.channels);
    EXPECT_EQ(r.clip->SampleRate(), static_cast<int>(c.format.rate));
    ASSERT_EQ(r.clip->Samples().size(), c.expected.size());
    // Tight enough to tell neighbouring 16-bit values apart, which lie about 0.00003 from each
    // other.
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(r.clip->Samples()[i], c.expected[i], 1e-6) << i;
    EXPECT_EQ(r.clip->Frames(), static_cast<std::int64_t>(c.expected.size()) / c.format.channels);
}

// Integer samples are divided by half their range. 8-bit samples are unsigned around 128, so 192
// becomes 64 / 128 = 0.5 and 0 becomes -1. The wider ones are signed: bytes 0, 0x40 are 16384, and
// 16384 / 32768 = 0.5. A NaN becomes 0. In partialFrameDropped, six bytes hold one stereo frame of
// four, and the two left over are ignored.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavFormatTest,
    ::testing::Values(
        FormatCase{"pcm8", {1, 1, 8000, 8}, {128, 192, 0, 255}, {0.0f, 0.5f, -1.0f, 127.0f / 128}},
        FormatCase{"pcm16", {1, 1, 44100, 16}, {0, 0, 0, 0x40, 0, 0x80, 0xFF, 0x7F}, {0.0f, 0.5f, -1.0f, 32767.0f / 32768}},
        FormatCase{"pcm24", {1, 1, 48000, 24}, {0, 0, 0x40, 0, 0, 0x80, 0xFF, 0xFF, 0xFF}, {0.5f, -1.0f, -1.0f / 8388608}},
        FormatCase{"pcm32", {1, 1, 48000, 32}, {0, 0, 0, 0x40, 0, 0, 0, 0x80}, {0.5f, -1.0f}},
        FormatCase{"float", {3, 1, 48000, 32}, Floats({0.25f, -0.75f}), {0.25f, -0.75f}},
        FormatCase{"floatNaN", {3, 1, 48000, 32}, Floats({std::nanf(""), 0.5f}), {0.0f, 0.5f}},
        FormatCase{"stereo16", {1, 2, 22050, 16}, {0, 0x40, 0, 0xC0, 0, 0x20, 0, 0xE0}, {0.5f, -0.5f, 0.25f, -0.25f}},
        FormatCase{"extensible24", {1, 2, 48000, 24, true}, {0, 0, 0x40, 0, 0, 0xC0}, {0.5f, -0.5f}},
        FormatCase{"extensibleFloat", {3, 1, 48000, 32, true}, Floats({0.125f}), {0.125f}},
        FormatCase{"chunkBeforeData", {1, 1, 8000, 16, false, true}, {0, 0x40}, {0.5f}},
        FormatCase{"partialFrameDropped", {1, 2, 8000, 16}, {0, 0x40, 0, 0x40, 0, 0x40}, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WavDecoderTest, RejectsMalformedFiles) {
    const Bytes good = MakeWav({}, {0, 0x40, 0, 0x40});
    ASSERT_TRUE(WavDecoder::Decode(good, "good").Ok());

    Bytes notRiff = good;
    std::memcpy(notRiff.data(), "RIFX", 4);
    // A well-formed file whose data chunk comes without a format chunk before it. The size 12 is
    // the WAVE tag plus one empty chunk.
    Bytes noFormat;
    Tag(noFormat, "RIFF");
    Put(noFormat, 12, 4);
    Tag(noFormat, "WAVE");
    Tag(noFormat, "data");
    Put(noFormat, 0, 4);

    // Each case breaks one rule. The block alignment case claims 4 bytes per frame where 16-bit
    // mono has 2, and headerOnly stops right after the size of the format chunk.
    const struct {
        const char* label;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"notRiff", notRiff},
        {"noFormat", noFormat},
        {"adpcm", MakeWav({2, 1, 8000, 4}, {0, 0})},
        {"threeChannels", MakeWav({1, 3, 8000, 16}, {0, 0, 0, 0, 0, 0})},
        {"twelveBits", MakeWav({1, 1, 8000, 12}, {0, 0})},
        {"float16", MakeWav({3, 1, 8000, 16}, {0, 0})},
        {"zeroRate", MakeWav({1, 1, 0, 16}, {0, 0})},
        {"blockAlign", MakeWav({1, 1, 8000, 16, false, false, 2}, {0, 0})},
        {"headerOnly", Bytes(good.begin(), good.begin() + 20)},
    };
    for (const auto& c : cases) {
        const ClipResult r = WavDecoder::Decode(c.bytes, c.label);
        EXPECT_FALSE(r.Ok()) << c.label;
        EXPECT_NE(r.error.find(c.label), std::string::npos) << r.error;
    }
}

TEST(WavDecoderTest, EveryTruncationIsAnError) {
    Bytes data(400);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    // The extra chunk puts some of the cuts inside a part that the decoder skips. Other cuts fall
    // between whole frames, where only the size stated in the data chunk reveals the missing
    // bytes.
    const Bytes good = MakeWav({1, 2, 44100, 16, false, true}, data);
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(WavDecoder::Decode(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), "cut").Ok())
            << cut;
}

TEST(WavDecoderTest, RandomCorruptionNeverCrashes) {
    const Bytes good = MakeWav({1, 2, 44100, 24}, Bytes(258, 0x11));
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        Bytes bad = good;
        for (int flips = 0; flips < 1 + round % 6; ++flips)
            bad[rng() % 44] ^= static_cast<std::uint8_t>(1 + rng() % 255); // the header, where sizes live
        const ClipResult r = WavDecoder::Decode(bad, "fuzz");
        // Some damage, such as another sample rate, still leaves a valid file, so both outcomes
        // are accepted.
        if (r.Ok()) {
            // A sample takes at least one byte, so a corrupted size must not produce more samples
            // than the file has bytes.
            EXPECT_LE(r.clip->Samples().size(), bad.size());
            for (float v : r.clip->Samples()) ASSERT_TRUE(std::isfinite(v));
        } else {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

TEST(WavDecoderTest, MissingFileIsAnError) {
    const ClipResult r = WavDecoder::DecodeFile("/nonexistent/sound.wav");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("/nonexistent/sound.wav"), std::string::npos);
}

} // namespace
} // namespace sk::platform
