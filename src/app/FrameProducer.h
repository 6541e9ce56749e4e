#pragma once

#include <glm/vec2.hpp>

namespace sk::engine {
class Scene;
struct FrameSubmission;
}  // namespace sk::engine

namespace sk {

// Turns the scene into what the render device draws, once per frame after the step.
class FrameProducer {
public:
    virtual ~FrameProducer() = default;
    // Fills frame for a framebuffer of the given size in pixels.
    virtual void BuildFrame(engine::Scene& scene, glm::ivec2 framebuffer, engine::FrameSubmission& frame) = 0;
};

}  // namespace sk
