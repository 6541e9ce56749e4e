#pragma once

#include "engine/core/Component.h"

namespace sk {

// Draws a deep shelf (deeper than deepFrom) as a board keptDepth deep along the stack's line
// (world z = 0), so overhead it reads as a shelf edge rather than a slab: on its first frame,
// after the level has scaled its wall, the board and its underside are cut. The wall's
// collider keeps its full depth.
class ShelfDepth : public engine::Component {
public:
    float deepFrom = 3.5f;   // world units
    float keptDepth = 1.2f;  // world units

    void Start() override;
};

} // namespace sk
