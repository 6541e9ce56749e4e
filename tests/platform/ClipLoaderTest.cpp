/*
 * Checks that ClipLoader turns a WAV into a clip and answers every other input here with a failed
 * result and an error text.
 */
#include "platform/audio/ClipLoader.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(ClipLoaderTest, DecodesWavAndRefusesEveryOtherFormat) {
    const std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 38, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                           16,  0,   0,   0,   1,  0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0,
                                           2,   0,   16,  0,   'd', 'a', 't', 'a', 2, 0, 0, 0, 0, 0x40};
    const ClipResult w = ClipLoader::Decode(wav, "wav");
    ASSERT_TRUE(w.Ok()) << w.error;
    EXPECT_FLOAT_EQ(w.clip->At(0, 0), 0.5f);

    // Ogg Vorbis is not decoded at all: the file is refused without reaching a decoder.
    const ClipResult ogg = ClipLoader::LoadFile("tests/platform/fixtures/mono440.ogg");
    EXPECT_FALSE(ogg.Ok());
    EXPECT_NE(ogg.error.find("unknown audio format"), std::string::npos) << ogg.error;
    const std::vector<std::uint8_t> mp3 = {'I', 'D', '3', 4, 0, 0};
    // The format can be given as a bare extension, as above, or as a whole file name.
    const ClipResult other = ClipLoader::Decode(mp3, "song.mp3");
    EXPECT_FALSE(other.Ok());
    EXPECT_NE(other.error.find("unknown audio format"), std::string::npos);
    // A file that cannot be opened is reported through the result too, like an unknown format.
    EXPECT_FALSE(ClipLoader::LoadFile("/nonexistent.ogg").Ok());
}

} // namespace
} // namespace sk::platform
