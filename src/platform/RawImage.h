#pragma once

#include "engine/render/ImagePixels.h"

#include <string>

namespace sk::platform {

// Undecoded RGBA pixels on disk: "SKPX", width and height as 32-bit little-endian, then
// the rows top to bottom. The atlas packer writes one beside each PNG page, so start-up
// reads the pixels instead of inflating them.
class RawImage {
public:
    // Writes the pixels; false when the file cannot be written.
    static bool Write(const std::string& path, const engine::ImagePixels& image);
    // Reads a raw pixel file; false (and error set) when it is missing, short or malformed.
    static bool Load(const std::string& path, engine::ImagePixels& out, std::string* error = nullptr);
    // Loads an image from its raw sibling ("x.png" -> "x.rgba") when there is a readable
    // one, else decodes the file itself.
    static bool LoadPreferringRaw(const std::string& path, engine::ImagePixels& out, std::string* error = nullptr);
};

} // namespace sk::platform
