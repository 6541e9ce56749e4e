#include "puzzle/CollidersLeftOut.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// A stand with a collider on itself and on a child, and a second collider behind it on the
// same ray: while the scope lasts the ray passes the stand; after it, the stand is hit again,
// and a collider that was already off stays off.
TEST(CollidersLeftOut, LeavesAnObjectOutOfQueriesForItsScopeOnly) {
    engine::Scene scene;
    engine::GameObject& stand = scene.CreateObject("Stand");
    auto& body = stand.AddComponent<engine::BoxCollider>();
    engine::GameObject& child = scene.CreateObject("Child", &stand.transform());
    auto& childBox = child.AddComponent<engine::BoxCollider>();
    engine::GameObject& off = scene.CreateObject("Off", &stand.transform());
    auto& offBox = off.AddComponent<engine::BoxCollider>();
    offBox.SetEnabled(false);
    engine::GameObject& behind = scene.CreateObject("Behind");
    behind.transform().SetPosition({0.0f, 0.0f, -5.0f});
    behind.AddComponent<engine::BoxCollider>();

    const glm::vec3 origin{0.0f, 0.0f, 5.0f}, down{0.0f, 0.0f, -1.0f};
    auto firstHit = [&]() -> std::string {
        engine::RaycastHit hit;
        if (!scene.physics().Raycast(origin, down, 100.0f, engine::Physics::kDefaultRaycastLayers, &hit)) return "";
        return std::string(hit.collider->gameObject().Name());
    };
    EXPECT_NE(firstHit(), "Behind");
    {
        const CollidersLeftOut leftOut(&stand);
        EXPECT_FALSE(body.Enabled());
        EXPECT_FALSE(childBox.Enabled());
        EXPECT_EQ(firstHit(), "Behind");
    }
    EXPECT_TRUE(body.Enabled());
    EXPECT_TRUE(childBox.Enabled());
    EXPECT_FALSE(offBox.Enabled());
    EXPECT_NE(firstHit(), "Behind");

    const CollidersLeftOut nothing(nullptr);
    EXPECT_NE(firstHit(), "Behind");
}

} // namespace
} // namespace sk
