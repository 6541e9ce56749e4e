/*
 * Tracks, for each stretch of the width, the y down to which it is already taken. The segments run
 * left to right and cover the whole width without gaps, a rule that Insert and Grow both keep.
 * Insert tries a rectangle at the start of each segment through FitAt, then raises the stretch it
 * covers, so gaps left beneath a placement stay lost until Clear.
 */
#include "engine/render/AtlasSkyline.h"

#include <algorithm>
#include <climits>

namespace sk::engine {

AtlasSkyline::AtlasSkyline(int width, int height) : _width(width), _height(height) { Clear(); }

void AtlasSkyline::Clear() {
    _skyline.clear();
    _skyline.push_back({0, 0, _width});
}

int AtlasSkyline::FitAt(std::size_t index, int w, int h) const {
    const int x = _skyline[index].x;
    if (x + w > _width) return -1;
    int remaining = w;
    int y = 0;
    for (std::size_t i = index; i < _skyline.size() && remaining > 0; ++i) {
        // The rectangle rests on the furthest y it spans: over segments at 0 and 5 it lands at 5,
        // wasting the space beside the first.
        y = std::max(y, _skyline[i].y);
        if (y + h > _height) return -1;
        remaining -= _skyline[i].width;
    }
    return remaining > 0 ? -1 : y;
}

bool AtlasSkyline::Insert(int w, int h, int& outX, int& outY) {
    // A negative size fails, while a zero size succeeds without touching the skyline.
    if (w <= 0 || h <= 0) {
        outX = outY = 0;
        return w >= 0 && h >= 0;
    }
    int bestY = INT_MAX, bestX = INT_MAX;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < _skyline.size(); ++i) {
        const int y = FitAt(i, w, h);
        if (y < 0) continue;
        if (y < bestY || (y == bestY && _skyline[i].x < bestX)) {
            bestY = y;
            bestX = _skyline[i].x;
            bestIndex = i;
        }
    }
    if (bestY == INT_MAX) return false;

    // The new segment replaces the covered part of the skyline.
    _skyline.insert(_skyline.begin() + static_cast<std::ptrdiff_t>(bestIndex), Segment{bestX, bestY + h, w});
    // Trims what the new segment now covers: a width of 30 placed at x 0 on {0, 0, 100} leaves the
    // old one as {30, 0, 70}.
    for (std::size_t i = bestIndex + 1; i < _skyline.size();) {
        const int end = bestX + w;
        Segment& s = _skyline[i];
        if (s.x >= end) break;
        const int cut = end - s.x;
        if (cut >= s.width) {
            _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        s.x += cut;
        s.width -= cut;
        break;
    }
    // Merge neighbours of equal height.
    for (std::size_t i = 0; i + 1 < _skyline.size();) {
        if (_skyline[i].y == _skyline[i + 1].y) {
            // The index stays put after a merge, so a run of equal heights folds into one segment.
            _skyline[i].width += _skyline[i + 1].width;
            _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
    outX = bestX;
    outY = bestY;
    return true;
}

void AtlasSkyline::Grow(int newWidth, int newHeight) {
    if (newWidth > _width) {
        if (_skyline.back().y == 0) {
            _skyline.back().width += newWidth - _width;
        } else {
            _skyline.push_back({_width, 0, newWidth - _width});
        }
        _width = newWidth;
    }
    _height = std::max(_height, newHeight);
}

float AtlasSkyline::Coverage() const {
    long long below = 0;
    // Widened before multiplying, so large areas do not overflow int.
    for (const auto& s : _skyline) below += static_cast<long long>(s.y) * s.width;
    return static_cast<float>(static_cast<double>(below) / (static_cast<double>(_width) * _height));
}

} // namespace sk::engine
