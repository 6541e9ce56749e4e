#pragma once

#include "engine/render/FrameSubmission.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderComponent.h"

#include <glm/glm.hpp>

#include <vector>

namespace sk::engine {

class Scene;

// How a camera clears the screen before drawing.
enum class CameraClearFlags : uint8_t {
    SolidColor,   // backgroundColor
    Gradient,     // vertical gradient gradientTop..gradientBottom
    DepthOnly,    // keeps the colour (for a camera drawn over another)
};

// A perspective camera looking along its transform's Forward() (local -z). Screen points
// are pixels of Input's screen size with the origin at the bottom-left corner; viewport
// points run 0..1 the same way. RenderSystem draws with the enabled camera of highest depth.
class Camera : public RenderComponent {
public:
    RenderComponentKind RenderKind() const override { return RenderComponentKind::Camera; }

    float fieldOfView = 60.0f;       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;              // priority: the highest enabled camera draws the frame
    // Anti-aliasing samples asked of the render device (0 = off, -1 = the device's own
    // setting); the device takes a change when it next creates its frame targets.
    int msaaSamples = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Gradient;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 gradientTop{0.78f, 0.86f, 1.0f, 1.0f};
    glm::vec4 gradientBottom{0.99f, 0.90f, 0.94f, 1.0f};

    // The enabled camera of highest depth in the scene (the earliest created on a tie), or
    // null. Reads the scene's list of enabled cameras, so it is cheap enough for every frame.
    static Camera* Main(const Scene& scene);

    // Screen size in pixels (Input's screen) and its aspect ratio.
    glm::vec2 ScreenSize() const;
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // The pose and matrices for a frame.
    CameraView View() const;

    // Conversions; see CameraMath for the conventions.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // z of `screen` is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec2 ViewportToScreenPoint(const glm::vec2& viewport) const;
    glm::vec2 ScreenToViewportPoint(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

};

} // namespace sk::engine
