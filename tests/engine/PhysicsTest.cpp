#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace sk::engine;

namespace {

constexpr float kHalfDiagonal = 0.70710678f;

struct World {
    Scene scene;
    Physics& physics = scene.physics();

    GameObject& Box(const char* name, glm::vec3 position, glm::vec3 euler = {}, glm::vec3 size = glm::vec3(1)) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    GameObject& Sphere(const char* name, glm::vec3 position, float radius) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<SphereCollider>().radius = radius;
        return o;
    }
};

const char* NameOf(const RaycastHit& hit) { return hit.collider->gameObject().Name().c_str(); }

}  // namespace

// ---- ray casts -------------------------------------------------------------------

struct RayCase {
    const char* name;
    glm::vec3 origin, direction;
    float expectedDistance;  // < 0: no hit
    glm::vec3 expectedNormal;
};

class RaycastShapesTest : public testing::TestWithParam<RayCase> {};

TEST_P(RaycastShapesTest, HitsTheShapeAtTheRightDistance) {
    World w;
    w.Box("box", {0, 0, 0});                               // unit box at the origin
    w.Box("rotated", {10, 0, 0}, {0, 45, 0});              // diamond seen from +z
    w.Box("scaled", {20, 0, 0}, {}, {1, 1, 1});
    w.scene.Find("scaled")->transform().SetLocalScale({4, 1, 1});
    w.Sphere("sphere", {30, 0, 0}, 0.5f);
    GameObject& capsule = w.scene.CreateObject("capsule");
    capsule.transform().SetPosition({40, 0, 0});
    auto& cap = capsule.AddComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 3.0f;  // along y: segment from -1 to 1

    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = w.physics.Raycast(c.origin, c.direction, 100.0f, Physics::kDefaultRaycastLayers, &hit);
    if (c.expectedDistance < 0.0f) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(hit.normal, c.expectedNormal), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapesTest,
    testing::Values(RayCase{"BoxFace", {0, 0, 5}, {0, 0, -1}, 4.5f, {0, 0, 1}},
                    RayCase{"UnnormalisedDirection", {0, 5, 0}, {0, -3, 0}, 4.5f, {0, 1, 0}},
                    RayCase{"RotatedBoxFace", {10.2f, 0, 5}, {0, 0, -1}, 5.0f - (kHalfDiagonal - 0.2f),
                            glm::normalize(glm::vec3(1, 0, 1))},
                    RayCase{"ScaledBox", {15, 0, 0}, {1, 0, 0}, 3.0f, {-1, 0, 0}},
                    RayCase{"Sphere", {30, 5, 0}, {0, -1, 0}, 4.5f, {0, 1, 0}},
                    RayCase{"CapsuleCap", {40, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
                    RayCase{"CapsuleSide", {40, 0.5f, 5}, {0, 0, -1}, 4.5f, {0, 0, 1}},
                    RayCase{"Miss", {0, 2, 5}, {0, 0, -1}, -1.0f, {}},
                    RayCase{"PointingAway", {0, 0, 5}, {0, 0, 1}, -1.0f, {}},
                    RayCase{"ZeroDirection", {0, 0, 5}, {0, 0, 0}, -1.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTest, RaycastReturnsTheNearestAndSkipsCollidersContainingTheOrigin) {
    World w;
    w.Box("near", {0, 0, 0});
    w.Box("far", {0, 0, -5});
    RaycastHit hit;
    ASSERT_TRUE(w.physics.Raycast({0, 0, 5}, {0, 0, -1}, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_STREQ(NameOf(hit), "near");
    ASSERT_TRUE(w.physics.Raycast({0, 0, 0}, {0, 0, -1}, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_STREQ(NameOf(hit), "far");
    EXPECT_FALSE(w.physics.Raycast({0, 0, 5}, {0, 0, -1}, 4.0f));

    std::vector<RaycastHit> hits;
    ASSERT_EQ(w.physics.RaycastAll({0, 0, 5}, {0, 0, -1}, 100.0f, Physics::kAllLayers, hits), 2);
    EXPECT_STREQ(NameOf(hits[0]), "near");
    EXPECT_STREQ(NameOf(hits[1]), "far");
}

TEST(PhysicsTest, LayerMasksInactiveObjectsAndDisabledCollidersAreIgnored) {
    World w;
    GameObject& front = w.Box("front", {0, 0, 0});
    w.Box("back", {0, 0, -5});
    RaycastHit hit;
    auto first = [&](int mask) {
        return w.physics.Raycast({0, 0, 5}, {0, 0, -1}, 100.0f, mask, &hit) ? std::string(NameOf(hit)) : "";
    };
    front.SetLayer(8);
    EXPECT_EQ(first(Physics::kAllLayers), "front");
    EXPECT_EQ(first(~(1 << 8)), "back");
    EXPECT_EQ(first(1 << 8), "front");
    front.SetLayer(Physics::kIgnoreRaycastLayer);
    EXPECT_EQ(first(Physics::kDefaultRaycastLayers), "back");
    front.SetLayer(0);

    front.SetActive(false);
    EXPECT_EQ(first(Physics::kAllLayers), "back");
    front.SetActive(true);
    front.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(first(Physics::kAllLayers), "back");
    front.GetComponent<BoxCollider>()->SetEnabled(true);

    front.GetComponent<BoxCollider>()->isTrigger = true;
    w.physics.queriesHitTriggers = false;
    EXPECT_EQ(first(Physics::kAllLayers), "back");

    w.scene.DestroyImmediate(front);
    w.physics.queriesHitTriggers = true;
    EXPECT_EQ(first(Physics::kAllLayers), "back");
}

// ---- box casts --------------------------------------------------------------------

TEST(PhysicsTest, BoxCastIgnoresStartOverlapAndFindsTheBoxAbove) {
    World w;
    w.Box("stand", {0, 0, 0});
    w.Box("above", {0, 3, 0});
    w.Box("aside", {3, 3, 0});
    RaycastHit hit;
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, 1, 0}, glm::quat(1, 0, 0, 0), 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    EXPECT_STREQ(NameOf(hit), "above");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_FALSE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, 1, 0}, glm::quat(1, 0, 0, 0), 1.9f));
    EXPECT_FALSE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, -1, 0}, glm::quat(1, 0, 0, 0), 10.0f))
        << "the stand it starts in is ignored";
}

TEST(PhysicsTest, BoxCastWithRotatedBoxes) {
    World w;
    w.Box("target", {0, 3, 0});
    RaycastHit hit;
    // Cast box turned 45 degrees about z: its top corner leads.
    const glm::quat tilted = Transform::EulerToQuat({0, 0, 45});
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, 1, 0}, tilted, 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    EXPECT_NEAR(hit.distance, 2.5f - kHalfDiagonal, 1e-4f);

    // Target turned 45 degrees about x: its bottom edge meets the flat cast box.
    w.scene.Find("target")->transform().SetEulerAngles({45, 0, 0});
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, 1, 0}, glm::quat(1, 0, 0, 0), 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    EXPECT_NEAR(hit.distance, 2.5f - kHalfDiagonal, 1e-4f);

    // Moving sideways past a box that is out of reach: no hit.
    EXPECT_FALSE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {1, 0, 0}, glm::quat(1, 0, 0, 0), 10.0f));
}

TEST(PhysicsTest, BoxCastAgainstSpheresAndCapsules) {
    World w;
    w.Sphere("ball", {0, 3, 0}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, 1, 0}, glm::quat(1, 0, 0, 0), 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);

    GameObject& pole = w.scene.CreateObject("pole");
    pole.transform().SetPosition({0, 0, -4});
    auto& capsule = pole.AddComponent<CapsuleCollider>();
    capsule.direction = 0;  // lying along x
    capsule.radius = 0.25f;
    capsule.height = 4.0f;
    ASSERT_TRUE(w.physics.BoxCast({1, 0, 0}, glm::vec3(0.5f), {0, 0, -1}, glm::quat(1, 0, 0, 0), 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    EXPECT_STREQ(NameOf(hit), "pole");
    EXPECT_NEAR(hit.distance, 3.25f, 1e-3f);

    w.Sphere("overlapped", {0, 0.5f, 0}, 0.3f);
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, 1, 0}, glm::quat(1, 0, 0, 0), 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    EXPECT_STREQ(NameOf(hit), "ball") << "a sphere overlapped at the start is ignored";
}

TEST(PhysicsTest, OverlapBoxAndBounds) {
    World w;
    w.Box("a", {0, 0, 0});
    w.Box("rotated", {1.3f, 0, 0}, {0, 0, 45});
    w.Sphere("s", {0, 0, 1.2f}, 0.3f);
    w.Box("far", {10, 0, 0});
    std::vector<Collider*> found;
    EXPECT_EQ(w.physics.OverlapBox({0.4f, 0, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), Physics::kAllLayers, found), 2);
    EXPECT_EQ(w.physics.OverlapBox({0, 0, 0.6f}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), Physics::kAllLayers, found), 2);

    const Bounds b = w.scene.Find("rotated")->GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(b.extents.x, kHalfDiagonal, 1e-4f);
    EXPECT_NEAR(b.extents.y, kHalfDiagonal, 1e-4f);
    EXPECT_NEAR(b.extents.z, 0.5f, 1e-4f);
    EXPECT_NEAR(b.center.x, 1.3f, 1e-4f);
}

TEST(PhysicsTest, ContainsFollowsRegistrationUntilTheColliderIsDestroyed) {
    World w;
    GameObject& a = w.Box("a", {0, 0, 0});
    GameObject& b = w.Box("b", {3, 0, 0});
    const Collider* first = a.GetComponent<BoxCollider>();
    const Collider* second = b.GetComponent<BoxCollider>();
    EXPECT_TRUE(w.physics.Contains(first));
    EXPECT_TRUE(w.physics.Contains(second));
    w.scene.Destroy(a);
    w.scene.Step(0.016f);
    EXPECT_FALSE(w.physics.Contains(first));
    EXPECT_TRUE(w.physics.Contains(second));
    ASSERT_EQ(w.physics.Colliders().size(), 1u);
    EXPECT_EQ(w.physics.Colliders()[0], second);
}
