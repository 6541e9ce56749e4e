/*
 * Checks the raw pixel file format by writing an image, reading it back and then damaging copies
 * of the file in several ways. The last test covers the choice between a PNG and a raw file of the
 * same name beside it. Each test works in a temporary folder that is made before it and removed
 * after it.
 */
#include "platform/RawImage.h"
#include "platform/StbImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using sk::engine::ImagePixels;
using sk::platform::RawImage;
using sk::platform::StbImage;

namespace {

class RawImageTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("sk_rawimage_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        image.width = 3;
        image.height = 2;
        // 3 x 2 pixels of 4 bytes give 24 values. The third pixel is blue with zero alpha, so
        // multiplying colour by alpha on the way would show up as a loss.
        image.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 255};
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    ImagePixels image;
};

TEST_F(RawImageTest, RoundTripKeepsEveryPixel) {
    ASSERT_TRUE(RawImage::Write(Path("a.rgba"), image));
    ImagePixels loaded;
    std::string error;
    ASSERT_TRUE(RawImage::Load(Path("a.rgba"), loaded, &error)) << error;
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.rgba, image.rgba);
}

TEST_F(RawImageTest, RefusesMissingShortAndForeignFiles) {
    ASSERT_TRUE(RawImage::Write(Path("a.rgba"), image));
    const auto bytes = std::filesystem::file_size(Path("a.rgba"));
    const auto write = [&](const char* name, const std::string& contents) {
        std::ofstream(Path(name), std::ios::binary) << contents;
    };
    std::ifstream in(Path("a.rgba"), std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length must match exactly: one byte too few and one too many are both refused.
    write("short.rgba", whole.substr(0, bytes - 1));
    write("long.rgba", whole + "x");
    // Only the first four bytes change and the length stays right, so the file has to be refused
    // by its opening bytes.
    write("foreign.rgba", "PNG!" + whole.substr(4));
    std::string huge = whole;
    huge[7] = '\x7f';   // width's top byte: far beyond any texture
    write("huge.rgba", huge);
    for (const char* name : {"none.rgba", "short.rgba", "long.rgba", "foreign.rgba", "huge.rgba"}) {
        ImagePixels out;
        std::string error;
        EXPECT_FALSE(RawImage::Load(Path(name), out, &error)) << name;
        // The message must name the file that failed, and the output image must stay empty.
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_TRUE(out.Empty()) << name;
    }
    // An image without pixels is refused on writing.
    EXPECT_FALSE(RawImage::Write(Path("empty.rgba"), ImagePixels{}));
}

TEST_F(RawImageTest, PrefersTheRawSiblingAndFallsBackToThePng) {
    ImagePixels other = image;
    // One differing byte is enough to tell which of the two files was loaded.
    other.rgba[0] = 7;
    ASSERT_TRUE(StbImage::WritePng(Path("page.png"), image));
    ImagePixels loaded;
    ASSERT_TRUE(RawImage::LoadPreferringRaw(Path("page.png"), loaded));
    EXPECT_EQ(loaded.rgba, image.rgba);   // no sibling: the PNG

    ASSERT_TRUE(RawImage::Write(Path("page.rgba"), other));
    ASSERT_TRUE(RawImage::LoadPreferringRaw(Path("page.png"), loaded));
    EXPECT_EQ(loaded.rgba, other.rgba);   // the sibling wins

    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the next load. That load must also replace the sibling's pixels still held in loaded.
    std::ofstream(Path("page.rgba"), std::ios::binary) << "broken";
    ASSERT_TRUE(RawImage::LoadPreferringRaw(Path("page.png"), loaded));
    EXPECT_EQ(loaded.rgba, image.rgba);   // an unreadable sibling falls back
}

} // namespace
