#pragma once

#include <cstdint>
#include <vector>

namespace sk::engine {

// A decoded image: 8-bit RGBA, straight alpha, rows top to bottom.
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
};

} // namespace sk::engine
