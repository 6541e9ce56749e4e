#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace sk::engine {
namespace {

TEST(SceneTweens, TweensAdvanceWithTheFrameAndDieWithTheirObject) {
    Scene scene;
    GameObject& moving = scene.CreateObject("moving");
    GameObject& doomed = scene.CreateObject("doomed");
    Move(scene.tweens(), moving.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Move(scene.tweens(), doomed.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    scene.Step(0.5f);
    EXPECT_NEAR(moving.transform().Position().x, 5.0f, 1e-4f);
    scene.Destroy(doomed);
    scene.Step(0.1f);
    EXPECT_EQ(scene.tweens().ActiveCount(), 1);
    scene.SetTimeScale(0.0f);
    scene.Step(0.5f);
    EXPECT_NEAR(moving.transform().Position().x, 6.0f, 1e-4f);
    scene.SetTimeScale(1.0f);
    scene.Step(0.5f);
    EXPECT_FLOAT_EQ(moving.transform().Position().x, 10.0f);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace sk::engine
