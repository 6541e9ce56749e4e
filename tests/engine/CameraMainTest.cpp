/*
 * Checks that Camera::Main picks the deepest camera among those enabled on active objects,
 * separately for each scene, and follows changes at once. The same two cameras are disabled,
 * hidden and destroyed in turn.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

using namespace sk::engine;

TEST(CameraMain, IsTheEnabledCameraOfHighestDepthInItsOwnScene) {
    Scene scene;
    Scene other;
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& low = scene.CreateObject("low").AddComponent<Camera>();
    Camera& high = scene.CreateObject("high").AddComponent<Camera>();
    high.depth = 5.0f;
    Camera& elsewhere = other.CreateObject("elsewhere").AddComponent<Camera>();
    // Depth 50 would beat every camera in the first scene if the lookup mixed scenes.
    elsewhere.depth = 50.0f;
    EXPECT_EQ(Camera::Main(scene), &high);
    EXPECT_EQ(Camera::Main(other), &elsewhere);

    high.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &low);
    high.SetEnabled(true);
    high.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &low);
    high.gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &high);

    scene.DestroyImmediate(high.gameObject());
    EXPECT_EQ(Camera::Main(scene), &low);
    scene.Clear();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    EXPECT_EQ(Camera::Main(other), &elsewhere);
}
