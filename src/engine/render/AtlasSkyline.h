#pragma once

#include <vector>

namespace sk::engine {

// Skyline bottom-left rectangle packer for atlases filled on demand. Placed
// rectangles never move; the area can grow, keeping every placement.
class AtlasSkyline {
public:
    AtlasSkyline(int width, int height);

    // Finds a place for a w x h rectangle (lowest top, then leftmost) and reserves it;
    // false when it does not fit. Zero-sized rectangles fit at (0, 0).
    bool Insert(int w, int h, int& outX, int& outY);
    // Enlarges the packing area; sizes smaller than the current ones are ignored.
    void Grow(int newWidth, int newHeight);
    // Forgets every placement.
    void Clear();

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Area below the skyline (used plus wasted) as a fraction of the whole area.
    float Coverage() const;

private:
    struct Segment {
        int x, y, width;
    };
    // Top of a w-wide rectangle whose left edge sits at segment index; -1 when it overflows.
    int FitAt(std::size_t index, int w, int h) const;

    int _width;
    int _height;
    std::vector<Segment> _skyline;
};

} // namespace sk::engine
