/*
 * Advances a scene by a constant time step, by frame count, duration or condition; all three go
 * through StepFrames, which keeps _framesRun complete.
 */
#include "engine/core/FixedStepDriver.h"

#include <cmath>

#include "engine/core/Scene.h"

namespace sk::engine {

FixedStepDriver::FixedStepDriver(Scene& scene, float deltaTime)
    : _scene(scene), _deltaTime(deltaTime > 0.0f ? deltaTime : kDefaultDelta) {}

void FixedStepDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        _scene.Step(_deltaTime);
        ++_framesRun;
    }
}

void FixedStepDriver::RunFor(double seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative durations.
    if (!(seconds > 0.0)) return;
    // At 1/60 s per frame, 0.04 s is 2.4 frames and runs 2.
    StepFrames(static_cast<int>(std::llround(seconds / static_cast<double>(_deltaTime))));
}

bool FixedStepDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        StepFrames(1);
    }
    return done();
}

}  // namespace sk::engine
