#pragma once

#include <cstdint>

namespace sk::engine {

// The scene's clocks. Scene::Step advances them once per frame from the frame's
// real delta; components only read them. Nothing here looks at the wall clock.
struct Time {
    float deltaTime = 0.0f;          // game seconds of this frame (real delta x timeScale)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    double time = 0.0;               // game clock: sum of deltaTime
    double unscaledTime = 0.0;       // real clock: sum of unscaledDeltaTime
    float timeScale = 1.0f;          // 0 pauses game time; real time keeps running
    std::int64_t frameCount = 0;     // frames stepped so far (1 during the first frame)

    // Starts a new frame of `realDelta` seconds (negative deltas count as 0).
    void Advance(float realDelta);
    // Sets the game speed; negative values are treated as 0.
    void SetTimeScale(float scale);
};

}  // namespace sk::engine
