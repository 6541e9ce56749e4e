/*
 * Runs the tween helpers for position, rotation, scale, shakes and paths on a real transform and
 * reads the pose at chosen times. The fixture puts the object below a parent at x = 10, so that
 * world and local results differ. Helpers register tweens with the manager, and Step advances them
 * with one dt for both clocks.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace sk::engine {
namespace {

struct TransformTweensTest : ::testing::Test {
    Scene scene;
    TweenManager tweens;
    // The object is created below parent and t refers into object, so these members must keep
    // their order, after scene.
    GameObject& parent = scene.CreateObject("parent");
    GameObject& object = scene.CreateObject("spool", &parent.transform());
    Transform& t = object.transform();

    TransformTweensTest() {
        tweens.SetDefaultEase(Ease::Linear);
        parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            tweens.Update(dt, dt);
        }
    }
    // The transform normalises what it is given, so compare to the last bits.
    static void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(a[i], b[i], 1e-6f) << "component " << i;
        }
    }
    static float AngleBetween(const glm::quat& a, const glm::quat& b) {
        // The inverse of a times b is the turn that leads from a to b; its angle tells how far
        // apart they are.
        return glm::degrees(glm::angle(glm::inverse(a) * b));
    }
};

TEST_F(TransformTweensTest, WorldAndLocalMoves) {
    // World x runs from 10 to 12, so halfway it is 11, which is local 1 below the parent.
    Move(tweens, t, {12.0f, 4.0f, 0.0f}, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 11.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 4.0f);

    LocalMove(tweens, t, {0.0f, 0.0f, 6.0f}, 1.0f);
    Step(1.0f);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.0f, 0.0f, 6.0f));
}

TEST_F(TransformTweensTest, SingleAxisMovesKeepTheOtherAxes) {
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    // Two tweens run on one transform at the same time, so each must write its own axis and leave
    // the rest alone. The parent has y = 0, so world y equals local y here.
    MoveY(tweens, t, -8.0f, 1.0f);
    LocalMoveX(tweens, t, 5.0f, 1.0f);
    Step(1.0f);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(5.0f, -8.0f, 3.0f));
}

TEST_F(TransformTweensTest, EulerTurnsFollowTheSignOfTheTarget) {
    GameObject& other = scene.CreateObject("other");
    // 180 and -180 are the same final pose. Halfway, at 90 against -90, the direction of the turn
    // becomes visible.
    LocalRotateEuler(tweens, t, {0.0f, 0.0f, 180.0f}, 1.0f);
    LocalRotateEuler(tweens, other.transform(), {0.0f, 0.0f, -180.0f}, 1.0f);
    Step(0.5f);
    EXPECT_NEAR(AngleBetween(t.LocalRotation(), Transform::EulerToQuat({0.0f, 0.0f, 90.0f})), 0.0f, 0.05f);
    EXPECT_NEAR(AngleBetween(other.transform().LocalRotation(), Transform::EulerToQuat({0.0f, 0.0f, -90.0f})),
                0.0f, 0.05f);
}

TEST_F(TransformTweensTest, QuaternionRotationAndScale) {
    const glm::quat end = glm::angleAxis(glm::radians(120.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    LocalRotate(tweens, t, end, 1.0f);
    Scale(tweens, t, 3.0f, 1.0f);
    Step(0.5f);
    // glm takes w first, so this is the identity; half of the 120 degree turn is 60.
    EXPECT_NEAR(AngleBetween(t.LocalRotation(), glm::quat(1, 0, 0, 0)), 60.0f, 0.05f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
    Step(0.5f);
    ExpectSameRotation(t.LocalRotation(), end);
    EXPECT_EQ(t.LocalScale(), glm::vec3(3.0f));
}

TEST_F(TransformTweensTest, ShakesEndWhereTheyStarted) {
    t.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    // Read back after setting, so the comparison uses the rotation as the transform stores it.
    const glm::quat rotation = t.LocalRotation();
    ShakeRotation(tweens, t, 0.5f, {0.0f, 0.0f, 25.0f});
    ShakePosition(tweens, t, 0.5f, glm::vec3(0.3f));
    // The scale shake ends at 0.3 s, within the second step and before the other two.
    ShakeScale(tweens, t, 0.3f, glm::vec3(0.05f), 30);
    Step(0.25f);
    EXPECT_GT(AngleBetween(t.LocalRotation(), rotation), 0.1f);
    Step(0.25f);
    // A shake is an offset that must leave nothing behind, so the pose returns to its start and
    // doesn't keep the last jolt.
    ExpectSameRotation(t.LocalRotation(), rotation);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TransformTweensTest, PathRunsInWorldSpace) {
    // The path starts at the object's own world position, so halfway along its length of 2 it has
    // risen by 1.
    Path(tweens, t, {{10.0f, 0.0f, 0.0f}, {10.0f, 2.0f, 0.0f}}, 1.0f);
    Step(0.5f);
    EXPECT_EQ(t.Position(), glm::vec3(10.0f, 1.0f, 0.0f));
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(TransformTweensTest, TargetTheTransformAndLinkTheObject) {
    GameObject& bystander = scene.CreateObject("bystander");
    Move(tweens, t, glm::vec3(1.0f), 1.0f);
    Scale(tweens, t, 2.0f, 1.0f);
    const Tween kept = Scale(tweens, bystander.transform(), 2.0f, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(&t));
    // The tweens are looked up by transform but linked to its object. Killing by object ends both
    // of them and leaves the bystander's tween running.
    tweens.KillLinked(&object);
    EXPECT_FALSE(tweens.IsTweening(&t));
    EXPECT_TRUE(kept.IsActive());
}

}  // namespace
}  // namespace sk::engine
