/*
 * Checks that a scene's tweens advance with Step and end with what they belong to. Game-time
 * tweens follow the time scale, real-time ones ignore it, and destroying an object or clearing the
 * scene drops tweens without running their callbacks.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

using namespace sk::engine;

namespace {
constexpr float kStep = 1.0f / 60.0f;
}

TEST(SceneTweens, AdvanceWithTheFrameAndFollowTheTimeScale) {
    Scene scene;
    GameObject& object = scene.CreateObject("mover");
    LocalMove(scene.tweens(), object.transform(), glm::vec3(6.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    float realTimeValue = 0.0f;
    scene.tweens().To(&realTimeValue, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);

    // Thirty steps make half a second, so a linear move to 6 over one second stands at 3.
    for (int i = 0; i < 30; ++i) scene.Step(kStep);
    EXPECT_NEAR(object.transform().LocalPosition().x, 3.0f, 1e-3f);

    scene.SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) scene.Step(kStep);
    EXPECT_NEAR(object.transform().LocalPosition().x, 3.0f, 1e-3f) << "game-time tween runs at time scale 0";
    EXPECT_FLOAT_EQ(realTimeValue, 1.0f) << "real-time tween stops at time scale 0";
}

TEST(SceneTweens, DieWithTheirObject) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    bool completed = false;
    Scale(scene.tweens(), child.transform(), 2.0f, 0.5f).OnComplete([&] { completed = true; });
    scene.Step(kStep);
    ASSERT_EQ(scene.tweens().ActiveCount(), 1);

    // Destroys the parent while the tween drives the child, so the kill has to reach down the
    // hierarchy.
    scene.Destroy(parent);
    scene.Step(kStep);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
    for (int i = 0; i < 60; ++i) scene.Step(kStep);
    EXPECT_FALSE(completed);
}

TEST(SceneTweens, ClearingTheSceneKillsEveryTween) {
    Scene scene;
    int calls = 0;
    scene.tweens().DelayedCall(0.1f, [&] { ++calls; });
    scene.Clear();
    // Runs for 0.5 s, well past the 0.1 s delay.
    for (int i = 0; i < 30; ++i) scene.Step(kStep);
    EXPECT_EQ(calls, 0);
}
