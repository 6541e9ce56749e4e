/*
 * Stateless conversions between world, view, clip and screen space, plus the matrix that fits a
 * directional light around a box. Screen points pass through normalised device coordinates, -1..1
 * on each axis, and the inverse matrices lead back from there. View depth is negated wherever it
 * is handed out, since the camera looks along negative z.
 */
#include "engine/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sk::engine {

glm::mat4 CameraMath::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane)
{
    return glm::perspective(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 CameraMath::ViewFromPose(const glm::vec3& position, const glm::quat& rotation)
{
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The pose maps camera space to world space, so its inverse brings the world in front of the
    // camera.
    return glm::inverse(world);
}

glm::quat CameraMath::LookRotation(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up)
{
    const glm::vec3 d = target - eye;
    // With eye and target together there is no direction to normalise, so the identity rotation is
    // returned.
    if (glm::length(d) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 u = up;
    // An up vector parallel to the view direction gives no sideways axis; looking straight down
    // with up on y switches to z.
    if (glm::length(glm::cross(glm::normalize(d), u)) < 1e-4f) u = {0, 0, 1};
    return glm::quatLookAt(glm::normalize(d), u);
}

Ray CameraMath::ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize,
                                 const glm::mat4& view, const glm::mat4& projection)
{
    // On a screen 800 wide, x 0 gives -1, x 400 gives 0 and x 800 gives 1.
    const glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    const glm::mat4 inv = glm::inverse(projection * view);
    glm::vec4 nearPt = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPt = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // Undoes the perspective divide; both points must be divided before their difference is a
    // direction.
    nearPt /= nearPt.w;
    farPt /= farPt.w;
    Ray r;
    r.origin = glm::vec3(nearPt);
    r.direction = glm::normalize(glm::vec3(farPt - nearPt));
    return r;
}

glm::vec3 CameraMath::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize,
                                         const glm::mat4& view, const glm::mat4& projection)
{
    const glm::vec4 viewPos = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * viewPos;
    // Keeps the division finite for points level with the camera. Behind it w is negative, which
    // mirrors x and y, so callers should check the sign of z first.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec2 px = (ndc * 0.5f + 0.5f) * screenSize;
    return {px, -viewPos.z};
}

glm::vec3 CameraMath::ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize,
                                         const glm::mat4& view, const glm::mat4& projection)
{
    // Along the ray through the pixel to the plane at view depth z.
    const glm::vec2 ndc = glm::vec2(screen) / screenSize * 2.0f - 1.0f;
    const glm::mat4 invProj = glm::inverse(projection);
    glm::vec4 v = invProj * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 dir = glm::vec3(v) / v.w;          // a view-space point on the pixel's line
    // A far-plane point at view z -1000 with a wanted depth of 10 is scaled by 0.01; depth 0 gives
    // the camera's own position.
    dir *= screen.z / -dir.z;                     // scale to depth z
    return glm::vec3(glm::inverse(view) * glm::vec4(dir, 1.0f));
}

glm::mat4 CameraMath::DirectionalShadowMatrix(const glm::vec3& lightDirection, const Aabb& bounds)
{
    if (bounds.IsEmpty()) return glm::mat4(1.0f);
    const glm::vec3 dir = glm::length(lightDirection) > 0.0f ? glm::normalize(lightDirection) : glm::vec3(0, -1, 0);
    const glm::vec3 center = bounds.Center();
    // The floor keeps the light's eye apart from the centre when the box is a single point.
    const float radius = std::max(glm::length(bounds.Extents()), 1e-3f);
    // A nearly vertical light would be parallel to the y axis, so z serves as up.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(center - dir * radius * 2.0f, center, up);
    // Fit the box's corners in light space for a tight map.
    Aabb light;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{(i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                               (i & 4) ? bounds.max.z : bounds.min.z};
        light.Encapsulate(glm::vec3(view * glm::vec4(corner, 1.0f)));
    }
    const float pad = radius * 0.02f;
    // Near and far are distances along negative z: corners from z -12 to -8 give near 8 and far
    // 12, before the padding.
    const glm::mat4 projection = glm::ortho(light.min.x - pad, light.max.x + pad, light.min.y - pad, light.max.y + pad,
                                            -light.max.z - pad, -light.min.z + pad);
    return projection * view;
}

} // namespace sk::engine
