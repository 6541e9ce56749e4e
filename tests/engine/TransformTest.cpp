/*
 * Checks the transform's axes, angles, parenting and matrices against hand-worked values. Objects
 * are created through a scene, which hands out references to their transforms. Rotations are
 * compared as rotations and not as raw numbers, because different angles or quaternion signs can
 * describe the same pose. Several tests set world values below a moved, turned and scaled parent,
 * where a mix-up of local and world space shows at once.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"

using namespace sk::engine;

namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, 1e-5f);
}

// A parent with an offset, a yaw and a uniform scale of 2, and a child that starts outside it, so
// that a test can choose how to attach it. The references point into scene, which must be declared
// first.
struct Fixture {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").transform();
    Transform& child = scene.CreateObject("child").transform();
    Fixture() {
        parent.SetPosition({1, 2, 3});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetPosition({5, 0, 0});
        child.SetEulerAngles({10, 20, 30});
    }
};

}  // namespace

TEST(TransformTest, AxesFollowTheDocumentedConvention) {
    Scene scene;
    Transform& t = scene.CreateObject("t").transform();
    ExpectVec(t.Forward(), {0, 0, -1});
    ExpectVec(t.Right(), {1, 0, 0});
    ExpectVec(t.Up(), {0, 1, 0});
    t.SetEulerAngles({0, 90, 0});  // yaw left
    ExpectVec(t.Forward(), {-1, 0, 0});
    // In a right-handed system, forward cross up gives right.
    ExpectVec(t.Right(), glm::cross(t.Forward(), t.Up()));
    t.SetEulerAngles({90, 0, 0});  // pitch up
    ExpectVec(t.Forward(), {0, 1, 0});
    t.SetEulerAngles({0, 0, 90});  // roll
    ExpectVec(t.Right(), {0, 1, 0});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 270, 5}, {300, 10, 200}, {89, 45, 0}, {0, 0, 180}};
    Scene scene;
    Transform& t = scene.CreateObject("t").transform();
    for (const glm::vec3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        t.SetLocalEulerAngles(angles);
        const glm::vec3 back = t.LocalEulerAngles();
        // Another set of angles may come back for the same rotation, so the check turns them into
        // a quaternion again.
        ExpectSameRotation(Transform::EulerToQuat(back), t.LocalRotation());
        for (int i = 0; i < 3; ++i) {
            // Angles are reported from 0 up to but not including 360, so -30 reads back as 330.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Away from pitch +-90 the angles themselves come back.
    t.SetLocalEulerAngles({10, 20, 30});
    ExpectVec(t.LocalEulerAngles(), {10, 20, 30}, 1e-3f);
    t.SetLocalEulerAngles({-30, -45, 0});
    ExpectVec(t.LocalEulerAngles(), {330, 315, 0}, 1e-3f);
    // Straight up: yaw and roll merge, the rotation is kept.
    t.SetLocalEulerAngles({90, 30, 20});
    ExpectSameRotation(Transform::EulerToQuat(t.LocalEulerAngles()), Transform::EulerToQuat({90, 30, 20}));
}

TEST(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    {
        Fixture f;
        const glm::vec3 position = f.child.Position();
        const glm::quat rotation = f.child.Rotation();
        f.child.SetParent(&f.parent, true);
        ExpectVec(f.child.Position(), position);
        ExpectSameRotation(f.child.Rotation(), rotation);
        // To keep a world scale of 1 below a parent scaled by 2, the local scale has to become
        // 0.5.
        ExpectVec(f.child.LossyScale(), {1, 1, 1});
        ExpectVec(f.child.LocalScale(), {0.5f, 0.5f, 0.5f});
        // At the top level, local and world values are the same.
        f.child.SetParent(nullptr, true);
        ExpectVec(f.child.Position(), position);
        ExpectVec(f.child.LocalPosition(), position);
    }
    {
        Fixture f;
        const glm::vec3 local = f.child.LocalPosition();
        // With false the local numbers stay and the world pose jumps instead.
        f.child.SetParent(&f.parent, false);
        ExpectVec(f.child.LocalPosition(), local);
        // (5,0,0) scaled by 2, yawed 90 degrees (x -> -z), moved by (1,2,3).
        ExpectVec(f.child.Position(), {1, 2, -7});
    }
}

TEST(TransformTest, WorldMatricesFollowAncestorChanges) {
    Fixture f;
    f.child.SetParent(&f.parent, false);
    Transform& grandchild = f.scene.CreateObject("g", &f.child).transform();
    grandchild.SetLocalPosition({0, 1, 0});
    const glm::vec3 before = grandchild.Position();
    // Two levels above the grandchild: its world position must follow although nothing on it or on
    // its direct parent was set.
    f.parent.SetPosition(f.parent.Position() + glm::vec3(0, 10, 0));
    ExpectVec(grandchild.Position(), before + glm::vec3(0, 10, 0));

    const glm::vec3 p(0.3f, -2.0f, 7.0f);
    // Going to world space and back must return the same point, through two ancestors with
    // rotation and scale.
    ExpectVec(grandchild.InverseTransformPoint(grandchild.TransformPoint(p)), p);
    const glm::mat4 identity = grandchild.LocalToWorld() * grandchild.WorldToLocal();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(identity[c][r], c == r ? 1.0f : 0.0f, 1e-4f);
    ExpectVec(glm::normalize(grandchild.TransformDirection({0, 0, -1})), grandchild.Forward());
    // A vector is the difference of two points, so the translation cancels while rotation and
    // scale stay.
    ExpectVec(f.child.TransformVector({1, 0, 0}), f.child.TransformPoint({1, 0, 0}) - f.child.Position());

    // The world setter has to undo the ancestors' transforms to find the local value; reading back
    // the world position proves it.
    grandchild.SetPosition({4, 4, 4});
    ExpectVec(grandchild.Position(), {4, 4, 4});
    grandchild.SetRotation(Transform::EulerToQuat({0, 45, 0}));
    ExpectVec(grandchild.EulerAngles(), {0, 45, 0}, 1e-3f);
}

TEST(TransformTest, HierarchyOrderAndCycles) {
    Scene scene;
    Transform& root = scene.CreateObject("root").transform();
    Transform& a = scene.CreateObject("a", &root).transform();
    Transform& b = scene.CreateObject("b", &root).transform();
    Transform& c = scene.CreateObject("c", &root).transform();
    EXPECT_EQ(root.childCount(), 3);
    // Moving c to the front gives c, a, b: the others shift back and keep their order.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(root.GetChild(1), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    EXPECT_EQ(root.Find("b"), &b);
    // An index out of range gives null.
    EXPECT_EQ(root.GetChild(7), nullptr);

    root.SetParent(&a);  // would make a cycle: refused
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(a.IsChildOf(root));
    EXPECT_EQ(&a.Root(), &root);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    Scene scene;
    Transform& t = scene.CreateObject("eye").transform();
    t.SetPosition({0, 5, 5});
    t.LookAt({0, 0, 0});
    ExpectVec(t.Forward(), glm::normalize(glm::vec3(0, -5, -5)));
    // Looking along a direction leaves the roll open; this makes sure that the result is not
    // upside down.
    EXPECT_GT(t.Up().y, 0.0f);
}
