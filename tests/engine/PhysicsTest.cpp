/*
 * Checks ray casts, box casts, overlap queries and collider watches against answers worked out by
 * hand, then checks the query results against testing every collider. Each test builds a fresh
 * World, so no collider carries over from one test to the next. The randomised tests put the same
 * question twice, flipping useBroadPhase in between, and demand identical results, so they need no
 * expected values. They then move, destroy and add objects and ask again, which exposes a search
 * structure that was not brought up to date.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace sk::engine;

namespace {

// Half the diagonal of a unit square. A unit box turned 45 degrees about one axis reaches this far
// from its centre, against 0.5 when it is not turned.
constexpr float kHalfDiagonal = 0.70710678f;

// The scene must stay declared above the reference, because members are initialised in declaration
// order and physics is bound from scene.
struct World {
    Scene scene;
    Physics& physics = scene.physics();

    // The size is the full edge length, while BoxCast and OverlapBox take half extents: a box of
    // size 1 here matches glm::vec3(0.5f) there.
    GameObject& Box(const char* name, glm::vec3 position, glm::vec3 euler = {}, glm::vec3 size = glm::vec3(1)) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    GameObject& Sphere(const char* name, glm::vec3 position, float radius) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        return o;
    }
};

// Dereferences the collider, so it may be called only once a query has reported a hit.
const char* NameOf(const RaycastHit& hit) { return hit.collider->gameObject().Name().c_str(); }

}  // namespace

// ---- ray casts -------------------------------------------------------------------

struct RayCase {
    // Becomes the suffix of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // The direction need not have unit length and may even be zero, which must give no hit.
    glm::vec3 origin, direction;
    float expectedDistance;  // < 0: no hit
    // Must have unit length, since it is compared through a dot product of 1. Misses return before
    // it is read.
    glm::vec3 expectedNormal;
};

class RaycastShapesTest : public testing::TestWithParam<RayCase> {};

// Every case builds the same five shapes, 10 units apart along x, so that each ray meets just the
// shape it is aimed at.
TEST_P(RaycastShapesTest, HitsTheShapeAtTheRightDistance) {
    World w;
    w.Box("box", {0, 0, 0});                               // unit box at the origin
    w.Box("rotated", {10, 0, 0}, {0, 45, 0});              // diamond seen from +z
    w.Box("scaled", {20, 0, 0}, {}, {1, 1, 1});
    // The stretch comes from the transform, not from the collider's size: half of 1 times 4 puts
    // the left face at x = 18, so the ray from x = 15 travels 3.
    w.scene.Find("scaled")->transform().SetLocalScale({4, 1, 1});
    w.Sphere("sphere", {30, 0, 0}, 0.5f);
    GameObject& capsule = w.scene.CreateObject("capsule");
    capsule.transform().SetPosition({40, 0, 0});
    auto& cap = capsule.AddComponent<CapsuleCollider>();
    cap.SetRadius(0.5f);
    // The height includes both round caps: 3 / 2 - 0.5 leaves the segment end at 1 and the top at
    // 1.5, so a ray from y = 5 travels 3.5.
    cap.SetHeight(3.0f);  // along y: segment from -1 to 1

    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = w.physics.Raycast(c.origin, c.direction, 100.0f, Physics::kDefaultRaycastLayers, &hit);
    if (c.expectedDistance < 0.0f) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
    // The distance is measured in world units along the normalised direction, not in multiples of
    // the vector passed in. With direction (0, -3, 0) the hit is at 4.5, not 1.5.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(hit.normal, c.expectedNormal), 1.0f, 1e-4f);
}

// In RotatedBoxFace the ray passes 0.2 beside the diamond's front edge, where the surface has
// dropped back to z = 0.7071 - 0.2 = 0.5071, so it travels 4.4929. CapsuleSide runs at y = 0.5,
// inside the straight part from -1 to 1, and so meets the side at z = 0.5. Miss passes at y = 2,
// above the box top at 0.5.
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
    // This ray starts at the centre of "near", which therefore does not count, and the first hit
    // is the front face of "far" at z = -4.5.
    ASSERT_TRUE(w.physics.Raycast({0, 0, 0}, {0, 0, -1}, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_STREQ(NameOf(hit), "far");
    // The near face is 4.5 away, just past the limit of 4. The call also covers leaving out the
    // mask and the hit.
    EXPECT_FALSE(w.physics.Raycast({0, 0, 5}, {0, 0, -1}, 4.0f));

    std::vector<RaycastHit> hits;
    // The hits come back sorted by distance, here 4.5 and then 9.5, and the return value is their
    // number.
    ASSERT_EQ(w.physics.RaycastAll({0, 0, 5}, {0, 0, -1}, 100.0f, Physics::kAllLayers, hits), 2);
    EXPECT_STREQ(NameOf(hits[0]), "near");
    EXPECT_STREQ(NameOf(hits[1]), "far");
}

TEST(PhysicsTest, LayerMasksInactiveObjectsAndDisabledCollidersAreIgnored) {
    World w;
    GameObject& front = w.Box("front", {0, 0, 0});
    w.Box("back", {0, 0, -5});
    RaycastHit hit;
    // Gives the name of the first object hit, or an empty string on a miss, so a failed
    // expectation prints a readable value and a missing collider is never dereferenced.
    auto first = [&](int mask) {
        return w.physics.Raycast({0, 0, 5}, {0, 0, -1}, 100.0f, mask, &hit) ? std::string(NameOf(hit)) : "";
    };
    front.SetLayer(8);
    EXPECT_EQ(first(Physics::kAllLayers), "front");
    // A mask holds one bit per layer, so this one admits every layer except 8.
    EXPECT_EQ(first(~(1 << 8)), "back");
    EXPECT_EQ(first(1 << 8), "front");
    // This constant is a layer index, not a mask. The default mask leaves that layer out.
    front.SetLayer(Physics::kIgnoreRaycastLayer);
    EXPECT_EQ(first(Physics::kDefaultRaycastLayers), "back");
    // Each condition is undone before the next is tried, so that only one thing at a time can hide
    // the front box.
    front.SetLayer(0);

    front.SetActive(false);
    EXPECT_EQ(first(Physics::kAllLayers), "back");
    front.SetActive(true);
    front.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(first(Physics::kAllLayers), "back");
    front.GetComponent<BoxCollider>()->SetEnabled(true);

    front.GetComponent<BoxCollider>()->isTrigger = true;
    // A mask of all layers does not override this switch: triggers stay hidden while it is off.
    w.physics.queriesHitTriggers = false;
    EXPECT_EQ(first(Physics::kAllLayers), "back");

    w.scene.DestroyImmediate(front);
    // Triggers are let in again so that only the destruction can explain why the front box is
    // missing. No scene step is needed after DestroyImmediate.
    w.physics.queriesHitTriggers = true;
    EXPECT_EQ(first(Physics::kAllLayers), "back");
}

// ---- box casts --------------------------------------------------------------------

TEST(PhysicsTest, BoxCastIgnoresStartOverlapAndFindsTheBoxAbove) {
    World w;
    // Fills exactly the space the cast box starts in.
    w.Box("stand", {0, 0, 0});
    w.Box("above", {0, 3, 0});
    w.Box("aside", {3, 3, 0});
    RaycastHit hit;
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, 1, 0}, glm::quat(1, 0, 0, 0), 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    EXPECT_STREQ(NameOf(hit), "above");
    // The cast box's top starts at y = 0.5 and the underside of "above" lies at 2.5, so the box
    // travels 2. The hit point lies on that underside and the normal points back down at the cast
    // box.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    // A limit of 1.9 stops just short of the contact at 2.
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
    // The leading corner starts at y = 0.7071 and the target's underside is at 2.5, which leaves
    // 1.7929.
    EXPECT_NEAR(hit.distance, 2.5f - kHalfDiagonal, 1e-4f);

    // Target turned 45 degrees about x: its bottom edge meets the flat cast box.
    w.scene.Find("target")->transform().SetEulerAngles({45, 0, 0});
    ASSERT_TRUE(w.physics.BoxCast({0, 0, 0}, glm::vec3(0.5f), {0, 1, 0}, glm::quat(1, 0, 0, 0), 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    // The same number by another route: the target's lower edge hangs at 3 - 0.7071 = 2.2929 and
    // the flat top starts at 0.5.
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
    // The ball's lowest point is at 3 - 0.5 = 2.5 and the cast box's top at 0.5.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);

    GameObject& pole = w.scene.CreateObject("pole");
    pole.transform().SetPosition({0, 0, -4});
    auto& capsule = pole.AddComponent<CapsuleCollider>();
    capsule.SetDirection(0);  // lying along x
    capsule.SetRadius(0.25f);
    capsule.SetHeight(4.0f);
    ASSERT_TRUE(w.physics.BoxCast({1, 0, 0}, glm::vec3(0.5f), {0, 0, -1}, glm::quat(1, 0, 0, 0), 10.0f,
                                  Physics::kDefaultRaycastLayers, &hit));
    EXPECT_STREQ(NameOf(hit), "pole");
    // The pole's surface is at z = -4 + 0.25 = -3.75 and the box's front at -0.5. The box spans x
    // from 0.5 to 1.5, well within the pole's straight part, so no cap is involved.
    EXPECT_NEAR(hit.distance, 3.25f, 1e-3f);

    // Straddles the cast box's top face, from y = 0.2 to 0.8, and lies right on the way to the
    // ball.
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
    // Finds "a" and "rotated". The query spans x from -0.1 to 0.9, and the turned box's corner
    // reaches left to 1.3 - 0.7071 = 0.593. The sphere starts at z = 0.9, beyond the query's 0.5.
    EXPECT_EQ(w.physics.OverlapBox({0.4f, 0, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), Physics::kAllLayers, found), 2);
    // Finds "a" and "s". The query now ends at x = 0.5, short of the turned box's corner, but
    // reaches up to z = 1.1 and so into the sphere.
    EXPECT_EQ(w.physics.OverlapBox({0, 0, 0.6f}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), Physics::kAllLayers, found), 2);

    const Bounds b = w.scene.Find("rotated")->GetComponent<BoxCollider>()->WorldBounds();
    // The bounds are axis-aligned and grow to enclose the turned box. The turn is about z, so x
    // and y widen while z keeps its 0.5.
    EXPECT_NEAR(b.extents.x, kHalfDiagonal, 1e-4f);
    EXPECT_NEAR(b.extents.y, kHalfDiagonal, 1e-4f);
    EXPECT_NEAR(b.extents.z, 0.5f, 1e-4f);
    EXPECT_NEAR(b.center.x, 1.3f, 1e-4f);
}

TEST(PhysicsTest, ContainsFollowsRegistrationUntilTheColliderIsDestroyed) {
    World w;
    GameObject& a = w.Box("a", {0, 0, 0});
    GameObject& b = w.Box("b", {3, 0, 0});
    // Kept as plain addresses. After the destruction the test only passes this one to Contains for
    // look-up and does not dereference it.
    const Collider* first = a.GetComponent<BoxCollider>();
    const Collider* second = b.GetComponent<BoxCollider>();
    EXPECT_TRUE(w.physics.Contains(first));
    EXPECT_TRUE(w.physics.Contains(second));
    w.scene.Destroy(a);
    // Destroy is followed by a step before the collider is expected to be gone.
    w.scene.Step(0.016f);
    EXPECT_FALSE(w.physics.Contains(first));
    EXPECT_TRUE(w.physics.Contains(second));
    std::vector<RaycastHit> hits;
    // The ray runs through both boxes' places at x = 0 and x = 3, so a leftover of the first would
    // make two hits.
    ASSERT_EQ(w.physics.RaycastAll({-5, 0, 0}, {1, 0, 0}, 100.0f, Physics::kAllLayers, hits), 1);
    EXPECT_EQ(hits[0].collider, second);
}

// ---- the grid against testing every collider ---------------------------------------

namespace {

// A scene of random boxes, spheres and capsules (some under moving parents, some twins for
// ties, some inactive or on the ignored layer, one wall too large for the grid), asked the
// same random queries with the grid and without.
struct RandomScene {
    World w;
    // The fixed seed makes a failure repeatable. Building, changing and querying all draw from
    // this one sequence, so adding or removing a draw anywhere alters everything after it.
    Random random{20261225};
    // The scene owns the objects. A pointer must leave this list when its object is destroyed, or
    // Change would use it again.
    std::vector<GameObject*> objects;
    // These are never destroyed, so the objects hanging under them keep a valid parent.
    std::vector<GameObject*> parents;

    // The reach applies to x and y only. Keeping z within 3 makes a flat slab, dense enough for
    // queries to hit something.
    glm::vec3 Point(float reach) { return {random.Range(-reach, reach), random.Range(-reach, reach), random.Range(-3.0f, 3.0f)}; }
    // Half the results are no turn at all, so axis-aligned boxes are well covered too.
    glm::vec3 Euler() { return random.Value() < 0.5f ? glm::vec3(0.0f) : random.InsideUnitSphere() * 180.0f; }

    // The index picks the kind of shape and whether it gets a twin, the random draws decide the
    // rest. One position in ten is snapped to a multiple of 4: 13.7 / 4 rounds to 3, which gives
    // 12.
    void AddCollider(int index) {
        GameObject& o = w.scene.CreateObject("c");
        // The integer Range excludes its upper bound, so the size of the list is a valid limit.
        // Parenting comes before the local pose is set, so the pose is relative to the parent.
        if (!parents.empty() && random.Value() < 0.3f) o.transform().SetParent(&parents[random.Range(0, static_cast<int>(parents.size()))]->transform(), false);
        // On a cell edge now and then.
        o.transform().SetLocalPosition(random.Value() < 0.1f ? glm::round(Point(24.0f) / 4.0f) * 4.0f : Point(24.0f));
        o.transform().SetLocalEulerAngles(Euler());
        switch (index % 3) {
            case 0: o.AddComponent<BoxCollider>().SetSize({random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f)}); break;
            case 1: o.AddComponent<SphereCollider>().SetRadius(random.Range(0.1f, 1.5f)); break;
            default: {
                auto& capsule = o.AddComponent<CapsuleCollider>();
                capsule.SetRadius(random.Range(0.1f, 0.8f));
                // May be less than twice the radius, such as 0.2 with a radius of 0.8, which
                // covers capsules with no room for a straight part.
                capsule.SetHeight(random.Range(0.2f, 4.0f));
                // Only indices 2, 5, 8 and so on get here; of these 8, 20, 32 and every twelfth
                // after lie along x.
                capsule.SetDirection(index % 4 == 0 ? 0 : 1);
            }
        }
        if (random.Value() < 0.05f) o.SetActive(false);
        if (random.Value() < 0.05f) o.SetLayer(Physics::kIgnoreRaycastLayer);
        objects.push_back(&o);
        // A twin at the same place: equal distances, the first registered must win.
        if (index % 17 == 0) {
            GameObject& twin = w.scene.CreateObject("twin");
            twin.transform().SetParent(o.transform().Parent(), false);
            twin.transform().SetLocalPosition(o.transform().LocalPosition());
            twin.transform().SetLocalRotation(o.transform().LocalRotation());
            // The twin's box is added before the equal one on o. The twin takes over neither o's
            // inactive state nor its layer, so it can be visible where o is not.
            twin.AddComponent<BoxCollider>().SetSize(glm::vec3(1.0f));
            o.AddComponent<BoxCollider>().SetSize(glm::vec3(1.0f));
            // Being listed itself, a twin can later be moved or destroyed on its own, which ends
            // the tie.
            objects.push_back(&twin);
        }
    }

    // Parents must exist before the colliders are added, since AddCollider picks from them.
    void Build() {
        for (int i = 0; i < 6; ++i) {
            GameObject& parent = w.scene.CreateObject("parent");
            parent.transform().SetPosition(Point(10.0f));
            parents.push_back(&parent);
        }
        for (int i = 0; i < 400; ++i) AddCollider(i);
        // Left out of the objects list, so Change neither moves nor destroys it and every round
        // still has the oversized collider.
        GameObject& wall = w.scene.CreateObject("wall");
        wall.AddComponent<BoxCollider>().SetSize({500.0f, 0.5f, 3.0f});
    }

    // Moves, turns and resizes some, moves the parents, destroys some and adds more.
    void Change() {
        // Carries the children along without touching their own transforms, so a collider has to
        // notice a change made above it.
        for (GameObject* parent : parents) parent->transform().Translate(random.InsideUnitSphere() * 6.0f);
        for (GameObject* o : objects) {
            // One draw decides for each object: 15% are moved, 10% turned, 5% scaled, 5% have
            // their shape altered, and the other 65% stay as they are.
            const float roll = random.Value();
            if (roll < 0.15f) o->transform().SetLocalPosition(Point(24.0f));
            else if (roll < 0.25f) o->transform().SetLocalEulerAngles(Euler());
            else if (roll < 0.3f) o->transform().SetLocalScale(glm::vec3(random.Range(0.5f, 2.0f)));
            else if (roll < 0.35f) {
                if (auto* box = o->GetComponent<BoxCollider>()) box->SetSize(box->Size() * 1.7f);
                if (auto* sphere = o->GetComponent<SphereCollider>()) sphere->SetRadius(sphere->Radius() * 1.7f);
                if (auto* capsule = o->GetComponent<CapsuleCollider>()) capsule->SetCenter({0.0f, 1.0f, 0.0f});
            }
        }
        for (int i = 0; i < 30; ++i) {
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())));
            w.scene.Destroy(*objects[at]);
            // Erased at once, so the same object cannot be picked twice and no pointer outlives
            // the step below.
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
        }
        w.scene.Step(0.016f);
        // The indices start at 0 again, so 0 and 17 bring two new twins each time.
        for (int i = 0; i < 30; ++i) AddCollider(i);
    }

    glm::vec3 Direction() {
        if (random.Value() < 0.2f) {  // along an axis
            // Two components stay exactly zero, the edge case for code that divides by a
            // direction's components.
            glm::vec3 d(0.0f);
            d[random.Range(0, 3)] = random.Value() < 0.5f ? -1.0f : 1.0f;
            return d;
        }
        return random.OnUnitSphere();
    }
    float Length() {
        const float roll = random.Value();
        // 30% unlimited, 30% at most 3 long and 40% up to 80, so queries stop inside, cross and
        // leave the crowded area.
        return roll < 0.3f ? Physics::kInfinity : roll < 0.6f ? random.Range(0.0f, 3.0f) : random.Range(0.0f, 80.0f);
    }
    // One origin in five may lie up to 200 away, far outside the area where colliders are placed.
    glm::vec3 Origin() { return random.Value() < 0.2f ? Point(200.0f) : Point(30.0f); }
};

// Compares floats exactly, not within a tolerance: the broad phase may only narrow down the
// candidates, never alter the computed hit. A failed ASSERT leaves just this function, so the
// caller carries on with its next query.
void ExpectSameHit(bool a, const RaycastHit& x, bool b, const RaycastHit& y, const char* what, int i) {
    ASSERT_EQ(a, b) << what << " " << i;
    if (!a) return;
    EXPECT_EQ(x.collider, y.collider) << what << " " << i;
    EXPECT_EQ(x.distance, y.distance) << what << " " << i;
    EXPECT_EQ(x.point, y.point) << what << " " << i;
    EXPECT_EQ(x.normal, y.normal) << what << " " << i;
}

// All inputs of a query are drawn before its two runs, so both see the same question. The switch
// is set before every call because it stays as the last call left it.
void ExpectSameAnswers(RandomScene& s, int queries) {
    Physics& physics = s.w.physics;
    // Counts ray and box casts together, so it can reach twice the number of queries: 500 queries
    // need more than 250 hits out of 1000 casts.
    int hits = 0;
    for (int i = 0; i < queries; ++i) {
        const glm::vec3 origin = s.Origin(), direction = s.Direction();
        const float length = s.Length();
        // Every fifth query also sees the colliders on the ignored layer.
        const int mask = i % 5 == 0 ? Physics::kAllLayers : Physics::kDefaultRaycastLayers;
        RaycastHit grid, brute;
        physics.useBroadPhase = true;
        const bool a = physics.Raycast(origin, direction, length, mask, &grid);
        physics.useBroadPhase = false;
        const bool b = physics.Raycast(origin, direction, length, mask, &brute);
        ExpectSameHit(a, grid, b, brute, "ray", i);
        hits += a;

        const glm::vec3 half{s.random.Range(0.05f, 2.0f), s.random.Range(0.05f, 2.0f), s.random.Range(0.05f, 2.0f)};
        const glm::quat turn = Transform::EulerToQuat(s.Euler());
        physics.useBroadPhase = true;
        const bool c = physics.BoxCast(origin, half, direction, turn, length, mask, &grid);
        physics.useBroadPhase = false;
        const bool d = physics.BoxCast(origin, half, direction, turn, length, mask, &brute);
        ExpectSameHit(c, grid, d, brute, "box cast", i);
        hits += c;

        std::vector<RaycastHit> allGrid, allBrute;
        physics.useBroadPhase = true;
        physics.RaycastAll(origin, direction, length, mask, allGrid);
        physics.useBroadPhase = false;
        physics.RaycastAll(origin, direction, length, mask, allBrute);
        // Must stop here on a mismatch, since the loop below indexes both lists by the first one's
        // size.
        ASSERT_EQ(allGrid.size(), allBrute.size()) << "ray, all hits " << i;
        for (std::size_t k = 0; k < allGrid.size(); ++k) ExpectSameHit(true, allGrid[k], true, allBrute[k], "ray, all hits", i);

        std::vector<Collider*> overlapGrid, overlapBrute;
        physics.useBroadPhase = true;
        physics.OverlapBox(origin, half * 3.0f, turn, mask, overlapGrid);
        physics.useBroadPhase = false;
        physics.OverlapBox(origin, half * 3.0f, turn, mask, overlapBrute);
        // Compares the order as well as the colliders, so the grid must report them in the same
        // sequence.
        EXPECT_EQ(overlapGrid, overlapBrute) << "overlap " << i;
    }
    physics.useBroadPhase = true;
    // The scene is dense enough that the comparison means something.
    EXPECT_GT(hits, queries / 2);
}

}  // namespace

// The first pass tests the freshly built state. The four rounds after it reuse the same scene, so
// errors in keeping up with changes can pile up and show.
TEST(PhysicsBroadPhaseTest, AnswersAsTestingEveryColliderOnARandomScene) {
    RandomScene s;
    s.Build();
    ExpectSameAnswers(s, 500);
    for (int round = 0; round < 4; ++round) {
        s.Change();
        ExpectSameAnswers(s, 250);
    }
}

// The pose version changes when the box may have changed; a watch ends then too, and when the
// collider leaves the queries: a watch that holds means the brute-force answer is unchanged.
TEST(PhysicsBroadPhaseTest, PoseVersionAndWatchesChangeWhenTheBoxMayHaveChanged) {
    World w;
    GameObject& parent = w.scene.CreateObject("parent");
    GameObject& child = w.Box("child", {0, 0, 0});
    child.transform().SetParent(&parent.transform());
    GameObject& other = w.Box("other", {5, 0, 0});
    auto& box = *child.GetComponent<BoxCollider>();
    auto& otherBox = *other.GetComponent<BoxCollider>();
    struct Step {
        const char* what;
        // The changes capture by reference and build on one another, such as the parent's scale
        // that stays at 2, so they must run in the order listed.
        std::function<void()> change;
        bool changes;   // the pose version
        // Wherever the pose version changes the watch ends as well, but not the reverse: switching
        // off and on leaves the pose alone and still ends the watch.
        bool ends;      // a watch
    };
    const Step steps[] = {
        {"nothing", [] {}, false, false},
        {"another object moves", [&] { other.transform().Translate({1, 0, 0}); }, false, false},
        {"another collider is switched off and on", [&] { otherBox.SetEnabled(false); otherBox.SetEnabled(true); }, false, false},
        {"it moves", [&] { child.transform().Translate({0, 1, 0}); }, true, true},
        {"it moves twice before a read", [&] { child.transform().Translate({0, 1, 0}); child.transform().Rotate({0, 30, 0}); }, true, true},
        {"its parent moves", [&] { parent.transform().SetLocalScale(glm::vec3(2.0f)); }, true, true},
        {"its size changes", [&] { box.SetSize({2, 1, 1}); }, true, true},
        {"its centre changes", [&] { box.SetCenter({0, 1, 0}); }, true, true},
        {"it is switched off and on", [&] { box.SetEnabled(false); box.SetEnabled(true); }, false, true},
        {"its object is deactivated and back", [&] { child.SetActive(false); child.SetActive(true); }, false, true},
        {"its parent is deactivated and back", [&] { parent.SetActive(false); parent.SetActive(true); }, false, true},
        {"it is read again", [] {}, false, false},
    };
    for (const Step& step : steps) {
        // Fresh watches for each step, because the previous step may have ended them. Two on the
        // same collider show that ending one does not leave the other out.
        ColliderWatch watch, twin;
        watch.Watch(box);
        twin.Watch(box);
        const std::uint64_t before = box.PoseVersion();
        step.change();
        // Only asks whether the number differs, not by how much, so two moves before a read may
        // count as one.
        EXPECT_EQ(box.PoseVersion() != before, step.changes) << step.what;
        EXPECT_EQ(watch.Changed(), step.ends) << step.what;
        EXPECT_EQ(twin.Changed(), step.ends) << step.what;
        // This is what a caller relies on when it skips a query: while the watch holds, the
        // collider is still registered, enabled and in the same pose.
        if (!watch.Changed()) {
            EXPECT_TRUE(w.physics.Contains(&box) && box.IsActiveAndEnabled() && box.PoseVersion() == before) << step.what;
        }
    }
    // A collider made later never shows a number seen before.
    const std::uint64_t last = box.PoseVersion();
    GameObject& late = w.Box("late", {9, 0, 0});
    // Compares two different colliders, so the numbers cannot be counted from zero for each
    // collider separately.
    EXPECT_GT(late.GetComponent<BoxCollider>()->PoseVersion(), last);

    // Destroyed: its watches end and are left safe; a watch that goes first leaves it safe.
    ColliderWatch kept;
    kept.Watch(box);
    {
        // Both go out of scope before their colliders do. The moves of child and other further
        // down must then not reach the vanished watches.
        ColliderWatch gone, onOther;
        gone.Watch(box);
        onOther.Watch(otherBox);
    }
    child.transform().Translate({0, 1, 0});
    EXPECT_TRUE(kept.Changed());
    // An ended watch can be used again on the same collider.
    kept.Watch(box);
    w.scene.Destroy(child);
    w.scene.Step(0.016f);
    // From here on box refers to a destroyed collider, so only the watch may be asked.
    EXPECT_TRUE(kept.Changed());
    other.transform().Translate({1, 0, 0});
}

// Long rays along a level-like row of boxes go down the ray tree; after moves, removals and
// additions their answers still match testing every collider.
TEST(PhysicsBroadPhaseTest, LongRaysAnswerAsTestingEveryColliderAfterChanges) {
    World w;
    Random random{1919};
    std::vector<GameObject*> row;
    // Heights from 0 to 9 and shifts in z keep the row uneven. One stand in five is turned and
    // about one in twenty is inactive.
    const auto add = [&](float x) {
        GameObject& o = w.Box("stand", {x, random.Range(0.0f, 9.0f), random.Range(-1.0f, 1.0f)},
                              random.Value() < 0.2f ? glm::vec3(0.0f, 30.0f, 0.0f) : glm::vec3(0.0f),
                              {random.Range(0.5f, 2.5f), random.Range(0.5f, 2.5f), random.Range(0.5f, 2.5f)});
        if (random.Value() < 0.05f) o.SetActive(false);
        row.push_back(&o);
    };
    // Runs from x = -900 to 897, one stand every 3 units.
    for (int i = 0; i < 600; ++i) add(3.0f * static_cast<float>(i - 300));
    // Stands between the eye and the row, so it can block the view of stands near x = 0. It is not
    // in row, hence never aimed at or destroyed.
    GameObject& front = w.Box("front", {0.0f, 4.0f, -12.0f});
    const glm::vec3 eye{0.0f, 4.5f, -20.0f};
    Physics& physics = w.physics;
    int hits = 0, queries = 0;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 200; ++i) {
            // Toward a random stand, as the visibility test does, or anywhere along the row.
            const GameObject& target = *row[static_cast<std::size_t>(random.Range(0, static_cast<int>(row.size())))];
            // Every fourth ray starts elsewhere. Those have an odd i and so a random direction,
            // which means that the aimed rays all start at the eye.
            const glm::vec3 origin = i % 4 == 3 ? glm::vec3(random.Range(-900.0f, 900.0f), 20.0f, -20.0f) : eye;
            const glm::vec3 direction = i % 2 == 0 ? target.transform().Position() - origin : random.OnUnitSphere();
            // Both lengths reach past the whole row, one finite and one unlimited.
            const float length = i % 3 == 0 ? 10000.0f : Physics::kInfinity;
            RaycastHit tree, brute;
            physics.useBroadPhase = true;
            const bool a = physics.Raycast(origin, direction, length, Physics::kDefaultRaycastLayers, &tree);
            physics.useBroadPhase = false;
            const bool b = physics.Raycast(origin, direction, length, Physics::kDefaultRaycastLayers, &brute);
            ExpectSameHit(a, tree, b, brute, "long ray", i);
            std::vector<RaycastHit> allTree, allBrute;
            physics.useBroadPhase = true;
            physics.RaycastAll(origin, direction, length, Physics::kAllLayers, allTree);
            physics.useBroadPhase = false;
            physics.RaycastAll(origin, direction, length, Physics::kAllLayers, allBrute);
            ASSERT_EQ(allTree.size(), allBrute.size()) << "long ray, all hits " << i;
            for (std::size_t k = 0; k < allTree.size(); ++k) ExpectSameHit(true, allTree[k], true, allBrute[k], "long ray, all hits", i);
            hits += a;
            ++queries;
        }
        physics.useBroadPhase = true;
        // Moves (some far along the row), removals and additions between rounds.
        for (GameObject* o : row) {
            const float roll = random.Value();
            // A shift of up to 400 carries a stand past many others and perhaps beyond the row's
            // ends, while the next branch only nudges it.
            if (roll < 0.1f) o->transform().Translate({random.Range(-400.0f, 400.0f), 0.0f, 0.0f});
            else if (roll < 0.2f) o->transform().Translate({0.0f, random.Range(-2.0f, 2.0f), random.Range(-1.0f, 1.0f)});
        }
        for (int i = 0; i < 40; ++i) {
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(row.size())));
            w.scene.Destroy(*row[at]);
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(at));
        }
        front.transform().Translate({random.Range(-50.0f, 50.0f), 0.0f, 0.0f});
        w.scene.Step(0.016f);
        for (int i = 0; i < 40; ++i) add(random.Range(-900.0f, 900.0f));
    }
    // Only the single ray casts count: 5 rounds of 200 make 1000 queries, of which more than 333
    // must hit.
    EXPECT_GT(hits, queries / 3) << "the rays meet the row often enough to mean something";
}
