/*
 * Tests culling of boxes and points against a frustum taken from a projection times view matrix,
 * and the bounds of a transformed box. A box counts as visible as soon as part of it reaches into
 * the volume, so several cases sit just outside or across a limit.
 */
#include "engine/render/Frustum.h"
#include "engine/render/CameraMath.h"

#include <gtest/gtest.h>

using namespace sk::engine;

TEST(FrustumTest, CullsBoxesAgainstTheViewVolume)
{
    // Camera at the origin looking down -z, 90 degree square view, near 1, far 50.
    const glm::mat4 view = CameraMath::ViewFromPose({0, 0, 0}, glm::quat(1, 0, 0, 0));
    const glm::mat4 proj = CameraMath::Perspective(90.0f, 1.0f, 1.0f, 50.0f);
    const Frustum f = Frustum::FromMatrix(proj * view);

    struct Case { const char* name; glm::vec3 center; glm::vec3 half; bool visible; };
    // With a 90 degree view the half width equals the distance: at z -10 the sides are at 10. The
    // box at x 10.5 begins at 9.5 and shows, the one at x -15 ends at -14 and does not.
    const Case cases[] = {
        {"straight ahead", {0, 0, -10}, {1, 1, 1}, true},
        {"behind the camera", {0, 0, 10}, {1, 1, 1}, false},
        {"beyond far", {0, 0, -60}, {1, 1, 1}, false},
        {"straddling far", {0, 0, -50}, {1, 1, 1}, true},
        {"closer than near", {0, 0, -0.2f}, {0.1f, 0.1f, 0.1f}, false},
        {"left outside", {-15, 0, -10}, {1, 1, 1}, false},
        {"right edge overlap", {10.5f, 0, -10}, {1, 1, 1}, true},
        {"above outside", {0, 13, -10}, {1, 1, 1}, false},
        {"below edge overlap", {0, -10.8f, -10}, {1, 1, 1}, true},
        {"huge box around camera", {0, 0, 0}, {100, 100, 100}, true},
    };
    for (const Case& c : cases) {
        const Aabb box{c.center - c.half, c.center + c.half};
        EXPECT_EQ(f.IsVisible(box), c.visible) << c.name;
    }
    EXPECT_FALSE(f.IsVisible(Aabb{})) << "an empty box is never visible";
    EXPECT_TRUE(f.Contains({0, 0, -5}));
    EXPECT_FALSE(f.Contains({0, 0, 5}));
}

TEST(FrustumTest, TransformedBoundsFollowRotationAndScale)
{
    const Aabb unit{{-1, -1, -1}, {1, 1, 1}};
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1), {5, 0, 0}), glm::radians(45.0f), {0, 1, 0});
    // The scale is rightmost in the product and so works on the box first, before the turn and the
    // shift to x 5.
    const Aabb world = unit.Transformed(glm::scale(m, {2, 1, 1}));
    // Half sizes (2, 1, 1) turned 45 degrees around y reach (2 + 1) / sqrt2 in x and z.
    EXPECT_NEAR(world.Extents().x, 3.0f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(world.Extents().z, 3.0f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(world.Extents().y, 1.0f, 1e-5f);
    EXPECT_NEAR(world.Center().x, 5.0f, 1e-5f);
}
