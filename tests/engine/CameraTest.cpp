#include "engine/render/Camera.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace sk::engine;

TEST(CameraTest, ConvertsBetweenScreenViewportAndWorldForInputsScreen)
{
    Scene scene;
    scene.input().SetScreen(1080, 1920, 420.0f);
    GameObject& go = scene.CreateObject("Main Camera");
    go.transform().SetPosition({0, 5, 10});
    go.transform().LookAt({0, 1, 0});
    Camera& cam = go.AddComponent<Camera>();
    cam.fieldOfView = 45.0f;

    EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 1920.0f);
    // The look-at target sits at the screen centre, at its distance in front.
    const glm::vec3 s = cam.WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(s.x, 540.0f, 0.05f);
    EXPECT_NEAR(s.y, 960.0f, 0.05f);
    EXPECT_NEAR(s.z, glm::length(glm::vec3(0, 4, 10)), 1e-3f);
    // A tap at a point's screen position casts a ray through that point.
    const glm::vec3 target{1.5f, 0.2f, -1.0f};
    const glm::vec3 ts = cam.WorldToScreenPoint(target);
    const Ray ray = cam.ScreenPointToRay({ts.x, ts.y});
    const float along = glm::dot(target - ray.origin, ray.direction);
    EXPECT_NEAR(glm::length(ray.GetPoint(along) - target), 0.0f, 2e-3f);
    EXPECT_NEAR(glm::length(cam.ScreenToWorldPoint(ts) - target), 0.0f, 2e-3f);
    // Viewport is the screen scaled to 0..1, with the same bottom-left origin.
    EXPECT_EQ(cam.ViewportToScreenPoint({0.5f, 1.0f}), glm::vec2(540, 1920));
    EXPECT_EQ(cam.ScreenToViewportPoint({270, 480}), glm::vec2(0.25f, 0.25f));
    const glm::vec3 vp = cam.WorldToViewportPoint(target);
    EXPECT_NEAR(vp.x, ts.x / 1080.0f, 1e-5f);
    const Ray vpRay = cam.ViewportPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(glm::dot(vpRay.direction, go.transform().Forward()), 1.0f, 1e-4f);

    // A changed screen (rotation, resize) changes the projection at once.
    scene.input().SetScreen(1920, 1080, 420.0f);
    EXPECT_FLOAT_EQ(cam.Aspect(), 1920.0f / 1080.0f);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 1, 0}).x, 960.0f, 0.05f);
}
