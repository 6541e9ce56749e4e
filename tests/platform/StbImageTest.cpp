/*
 * Writes a small image as PNG, loads it back and compares size and bytes, then feeds the loader,
 * the decoder and the writer input they must refuse by returning false.
 */
#include "platform/StbImage.h"

#include <gtest/gtest.h>

#include <filesystem>

using sk::engine::ImagePixels;
using sk::platform::StbImage;

namespace {

TEST(StbImage, PngRoundTripKeepsEveryPixel) {
    ImagePixels image;
    image.width = 3;
    image.height = 2;
    // Six pixels of four bytes each. The alpha values 255, 128, 0, 40, 80 and 255 differ on
    // purpose: dropping alpha or multiplying it into the colours would change these bytes.
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 255};
    const auto path = (std::filesystem::temp_directory_path() / "sk_stbimage_roundtrip.png").string();
    ASSERT_TRUE(StbImage::WritePng(path, image));
    ImagePixels loaded;
    std::string error;
    ASSERT_TRUE(StbImage::Load(path, loaded, &error)) << error;
    std::filesystem::remove(path);
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.rgba, image.rgba);
}

TEST(StbImage, FailsCleanlyOnBadInput) {
    ImagePixels out;
    std::string error;
    EXPECT_FALSE(StbImage::Load("/nonexistent/none.png", out, &error));
    EXPECT_NE(error.find("none.png"), std::string::npos);
    const uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(StbImage::Decode(garbage, sizeof garbage, out, &error));
    EXPECT_FALSE(StbImage::Decode(nullptr, 0, out, &error));
    // The same image went through all three failed calls, so it must still hold no pixels.
    EXPECT_TRUE(out.Empty());
    EXPECT_FALSE(StbImage::WritePng("/nonexistent/dir/x.png", ImagePixels{}));
}

} // namespace
