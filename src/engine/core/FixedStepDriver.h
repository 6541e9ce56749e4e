#pragma once

#include <cstdint>
#include <functional>

namespace sk::engine {

class Scene;

// Steps a scene at a fixed real delta, so tests and tools run minutes of game
// in milliseconds with the same results for the same seed.
class FixedStepDriver {
public:
    static constexpr float kDefaultDelta = 1.0f / 60.0f;

    explicit FixedStepDriver(Scene& scene, float deltaTime = kDefaultDelta);

    // Runs `frames` frames.
    void StepFrames(int frames);
    // Runs the frames that make up `seconds` at the fixed delta (rounded to the
    // nearest frame). Counts real frame time, so it also ends at time scale 0.
    void RunFor(double seconds);
    // Steps until `done` returns true (checked before each frame) or `maxFrames`
    // frames have run; returns whether `done` became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    float DeltaTime() const { return _deltaTime; }
    std::int64_t FramesRun() const { return _framesRun; }

private:
    Scene& _scene;
    float _deltaTime;
    std::int64_t _framesRun = 0;
};

}  // namespace sk::engine
