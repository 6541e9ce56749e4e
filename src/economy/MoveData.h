#pragma once

namespace sk {

// Timing and reach of a counter's flying icons (one per counter, authored).
struct MoveData {
    // Radius of the burst around the start point, in the pool rect's local units.
    float spawnRange = 500.0f;
    // Seconds of the burst.
    float spawnDuration = 0.5f;
    // Seconds of the flight from the burst point into the counter.
    float UIMoveDurtaion = 1.3f;
    // Seconds of the icons' shrink (world flight).
    float scaleDuration = 1.5f;
};

} // namespace sk
