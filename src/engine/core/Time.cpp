/*
 * Adds each frame's delta to the real and scaled clocks.
 */
#include "engine/core/Time.h"

namespace sk::engine {

void Time::Advance(float realDelta) {
    // Written negated so that NaN also becomes 0.
    if (!(realDelta > 0.0f)) realDelta = 0.0f;
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

void Time::SetTimeScale(float scale) { timeScale = scale > 0.0f ? scale : 0.0f; }

}  // namespace sk::engine
