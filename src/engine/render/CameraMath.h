#pragma once

#include "engine/render/Aabb.h"
#include "engine/render/Ray.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sk::engine {

// Camera conversions. Screen points are in pixels with the origin at the bottom-left corner
// and y up (the convention of Input's touch positions); viewport points run 0..1 the same
// way. Framebuffer pixels (UiVertex, ReadPixels) have their origin at the top-left instead.
// A camera looks along its local -z axis with y up.
class CameraMath {
public:
    // OpenGL perspective projection from a vertical field of view in degrees.
    static glm::mat4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    // The view matrix of a camera at `position` turned by `rotation`.
    static glm::mat4 ViewFromPose(const glm::vec3& position, const glm::quat& rotation);
    // The rotation that makes a camera at `eye` look at `target`.
    static glm::quat LookRotation(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // The ray from the camera through a screen point (origin on the near plane).
    static Ray ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize,
                                const glm::mat4& view, const glm::mat4& projection);
    // A world point in screen pixels; z is its distance in front of the camera (negative behind).
    static glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize,
                                        const glm::mat4& view, const glm::mat4& projection);
    // The world point at screen (x, y) and z units in front of the camera.
    static glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize,
                                        const glm::mat4& view, const glm::mat4& projection);

    static glm::vec2 ViewportToScreenPoint(const glm::vec2& viewport, const glm::vec2& screenSize)
    {
        return viewport * screenSize;
    }
    static glm::vec2 ScreenToViewportPoint(const glm::vec2& screen, const glm::vec2& screenSize)
    {
        return screen / screenSize;
    }
    // World to light clip space for a directional shadow map covering `bounds`, the light
    // travelling along `lightDirection`.
    static glm::mat4 DirectionalShadowMatrix(const glm::vec3& lightDirection, const Aabb& bounds);

    // Bottom-left screen point to top-left framebuffer pixel and back (the same flip).
    static glm::vec2 ScreenToFramebuffer(const glm::vec2& screen, const glm::vec2& screenSize)
    {
        return {screen.x, screenSize.y - screen.y};
    }
};

} // namespace sk::engine
