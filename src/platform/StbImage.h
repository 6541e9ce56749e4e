#pragma once

#include "engine/render/ImagePixels.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace sk::platform {

// PNG (and other stb_image formats) decoding to RGBA, and PNG writing.
class StbImage {
public:
    // Decodes an image file to RGBA; false (and error set) when it cannot be read.
    static bool Load(const std::string& path, engine::ImagePixels& out, std::string* error = nullptr);
    // Decodes an image held in memory to RGBA.
    static bool Decode(const uint8_t* data, std::size_t size, engine::ImagePixels& out, std::string* error = nullptr);
    // Writes RGBA pixels as a PNG file; false when the file cannot be written.
    static bool WritePng(const std::string& path, const engine::ImagePixels& image);
};

} // namespace sk::platform
