/*
 * Answers camera questions from the component's current state by handing the screen size and
 * freshly built matrices to CameraMath. Nothing is cached, so a change to the transform, the lens
 * fields or the screen shows in the next call, and each conversion pays for building its matrices
 * again. The viewport variants go through the screen-point ones or divide by the same screen size.
 */
#include "engine/render/Camera.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraMath.h"
#include "engine/render/RenderRegistry.h"

namespace sk::engine {

Camera* Camera::Main(const Scene& scene)
{
    Camera* best = nullptr;
    for (Camera* c : scene.renders().Cameras()) {
        // With depths 0, 2 and 2 the first is dropped, and the lower creation order decides
        // between the other two, so the list's order does not affect the result.
        if (best == nullptr || c->depth > best->depth ||
            (c->depth == best->depth && c->gameObject().CreationOrder() < best->gameObject().CreationOrder()))
            best = c;
    }
    return best;
}

glm::vec2 Camera::ScreenSize() const
{
    const Input& in = input();
    // At least one pixel each way, so Aspect and the viewport divisions never divide by zero.
    return glm::max(glm::vec2(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())), glm::vec2(1.0f));
}

float Camera::Aspect() const
{
    const glm::vec2 s = ScreenSize();
    return s.x / s.y;
}

glm::mat4 Camera::ViewMatrix() const
{
    return CameraMath::ViewFromPose(transform().Position(), transform().Rotation());
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return CameraMath::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

CameraView Camera::View() const
{
    return {ViewMatrix(), ProjectionMatrix(), transform().Position()};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const
{
    return CameraMath::ScreenPointToRay(screenPoint, ScreenSize(), ViewMatrix(), ProjectionMatrix());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    return CameraMath::WorldToScreenPoint(world, ScreenSize(), ViewMatrix(), ProjectionMatrix());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    return CameraMath::ScreenToWorldPoint(screen, ScreenSize(), ViewMatrix(), ProjectionMatrix());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    const glm::vec3 s = WorldToScreenPoint(world);
    // Only x and y are scaled to 0..1; z stays a distance in world units.
    return {glm::vec2(s) / ScreenSize(), s.z};
}

glm::vec2 Camera::ViewportToScreenPoint(const glm::vec2& viewport) const
{
    return CameraMath::ViewportToScreenPoint(viewport, ScreenSize());
}

glm::vec2 Camera::ScreenToViewportPoint(const glm::vec2& screen) const
{
    return CameraMath::ScreenToViewportPoint(screen, ScreenSize());
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const
{
    return ScreenPointToRay(ViewportToScreenPoint(viewport));
}

} // namespace sk::engine
