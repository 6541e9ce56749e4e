#pragma once

#include "engine/core/Component.h"
#include "puzzle/PuzzleLook.h"

#include <vector>

namespace sk::engine {
class GameObject;
}

namespace sk {

// The charge counter on the sewing chest: up to two seven-segment digits on a badge. The
// chest's text field; SetCount is its text.
class ChestCounterVisual : public engine::Component {
public:
    // Builds the digit segments as children (called once by BuildChestVisual).
    void Build(const PuzzleLook& look);
    // Shows `count` in decimal (0..99; larger values show 99, negative ones 0).
    void SetCount(int count);
    int ShownCount() const { return _count; }
    // Whether segment s (0 top, 1 top right, 2 bottom right, 3 bottom, 4 bottom left,
    // 5 top left, 6 middle, 7 the slanted flag of a one) of digit d (0 = ones) is lit.
    bool SegmentLit(int digit, int segment) const;

private:
    PuzzleLook::ChestDigits _digits;             // the geometry Build was given
    std::vector<engine::GameObject*> _segments;  // 8 per digit, ones digit first
    int _count = -1;
};

} // namespace sk
