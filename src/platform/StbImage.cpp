/*
 * Wraps the stb libraries to turn PNG data into RGBA pixels and back. Load and Decode ask stb for
 * four channels whatever the image holds, then share Take to copy the result. The implementation
 * macros compile the stb function bodies here, so no other source file of the program may define
 * them too.
 */
#include "platform/StbImage.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace sk::platform {

namespace {

// Copies stb's buffer into out and frees it, so callers must not use pixels afterwards. On null
// pixels out stays unchanged.
bool Take(stbi_uc* pixels, int w, int h, engine::ImagePixels& out, std::string* error) {
    if (!pixels) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "decode failed";
        return false;
    }
    out.width = w;
    out.height = h;
    // Widening w first keeps the product from overflowing int.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

} // namespace

bool StbImage::Load(const std::string& path, engine::ImagePixels& out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels && error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
    if (!pixels) return false;
    return Take(pixels, w, h, out, error);
}

bool StbImage::Decode(const uint8_t* data, std::size_t size, engine::ImagePixels& out, std::string* error) {
    // stb takes the length as an int, so a larger size could not be passed on.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        if (error) *error = "empty or oversized image data";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    return Take(pixels, w, h, out, error);
}

bool StbImage::WritePng(const std::string& path, const engine::ImagePixels& image) {
    // stb reads width * height * 4 bytes, so a shorter buffer is refused: a 2 x 3 image needs 24.
    if (image.Empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

} // namespace sk::platform
