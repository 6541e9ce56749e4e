/*
 * Stores and reads uncompressed RGBA images with a 12-byte header: four magic bytes, then width
 * and height. Load checks the header, the size limits and the exact file length before it touches
 * the output. LoadPreferringRaw tries the raw sibling first and falls back to decoding the given
 * file.
 */
#include "platform/RawImage.h"

#include "platform/StbImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace sk::platform {

namespace {

constexpr std::array<char, 4> kMagic = {'S', 'K', 'P', 'X'};
// Limits what a damaged header can make Load allocate: 16384 x 16384 x 4 bytes is 1 GiB.
constexpr std::uint32_t kMaxSide = 16384;

// Writes the lowest byte first whatever the byte order of the machine: 300 (0x012c) becomes 2c 01
// 00 00.
void PutU32(std::array<char, 12>& header, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) header[at + i] = static_cast<char>((v >> (8 * i)) & 0xffu);
}

std::uint32_t GetU32(const std::array<char, 12>& header, std::size_t at) {
    std::uint32_t v = 0;
    // The cast to unsigned char prevents sign extension, where a byte such as 0x80 would otherwise
    // set all the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(header[at + i])) << (8 * i);
    return v;
}

} // namespace

bool RawImage::Write(const std::string& path, const engine::ImagePixels& image) {
    const std::size_t bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    // A longer buffer is accepted, but only the first width x height x 4 bytes are written.
    if (image.Empty() || image.rgba.size() < bytes) return false;
    std::array<char, 12> header{};
    std::copy(kMagic.begin(), kMagic.end(), header.begin());
    PutU32(header, 4, static_cast<std::uint32_t>(image.width));
    PutU32(header, 8, static_cast<std::uint32_t>(image.height));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(bytes));
    // A failed open also ends up here as false, since writes to a failed stream do nothing.
    return static_cast<bool>(out);
}

bool RawImage::Load(const std::string& path, engine::ImagePixels& out, std::string* error) {
    const auto fail = [&](const char* why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open");
    std::array<char, 12> header{};
    if (!in.read(header.data(), static_cast<std::streamsize>(header.size()))) return fail("short header");
    if (!std::equal(kMagic.begin(), kMagic.end(), header.begin())) return fail("not a raw pixel file");
    const std::uint32_t w = GetU32(header, 4), h = GetU32(header, 8);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return fail("bad size");
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    std::vector<uint8_t> pixels(bytes);
    if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(bytes))) return fail("short pixels");
    // The length must match exactly: a 2 x 1 image takes 12 + 8 = 20 bytes, and a 21st is an
    // error.
    if (in.peek() != std::char_traits<char>::eof()) return fail("trailing bytes");
    // The output is set only after every check, so a failed load leaves it unchanged for the
    // fallback.
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgba = std::move(pixels);
    return true;
}

bool RawImage::LoadPreferringRaw(const std::string& path, engine::ImagePixels& out, std::string* error) {
    std::filesystem::path raw(path);
    raw.replace_extension(".rgba");
    std::error_code ec;
    // A missing or malformed sibling is not reported; error is passed only to the decoder. The
    // inequality skips the raw attempt when the path already ends in ".rgba".
    if (raw != std::filesystem::path(path) && std::filesystem::is_regular_file(raw, ec) && Load(raw.string(), out))
        return true;
    return StbImage::Load(path, out, error);
}

} // namespace sk::platform
