/*
 * Checks the camera conversions as pairs that must undo each other: world to screen and back,
 * screen point to ray, viewport to screen, and pose to view matrix. The fixture sets up one
 * portrait camera above and in front of its target, and its tests share that view and projection.
 * Screen points have their origin at the bottom left and carry the depth along the view axis in z.
 */
#include "engine/render/CameraMath.h"

#include <gtest/gtest.h>

using namespace sk::engine;

namespace {

struct CameraFixture : testing::Test {
    glm::vec2 screen{540.0f, 960.0f};
    glm::vec3 eye{0.0f, 6.0f, 12.0f};
    // Members are initialised in declaration order, so eye must stay above view.
    glm::mat4 view = CameraMath::ViewFromPose(eye, CameraMath::LookRotation(eye, {0, 2, 0}));
    glm::mat4 projection = CameraMath::Perspective(40.0f, 540.0f / 960.0f, 0.3f, 100.0f);
};

} // namespace

TEST_F(CameraFixture, WorldToScreenThenRayHitsThePoint)
{
    const glm::vec3 points[] = {{0, 2, 0}, {1.5f, 0.5f, -2}, {-2, 4, 3}, {0.3f, -1, 1}};
    for (const glm::vec3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const glm::vec3 s = CameraMath::WorldToScreenPoint(p, screen, view, projection);
        // Depth is the offset projected on the view direction, not the straight distance to the
        // eye, so off-centre points get a smaller value than their distance.
        EXPECT_NEAR(s.z, glm::dot(p - eye, glm::normalize(glm::vec3(0, 2, 0) - eye)), 1e-3f);
        const Ray ray = CameraMath::ScreenPointToRay({s.x, s.y}, screen, view, projection);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The point lies on the ray: its distance from the line is ~0.
        const glm::vec3 toPoint = p - ray.origin;
        // With a unit direction the dot product is the distance along the ray, and the ray point
        // there should coincide with p.
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR(glm::length(ray.GetPoint(along) - p), 0.0f, 2e-3f);
        // And back from screen with its depth.
        const glm::vec3 back = CameraMath::ScreenToWorldPoint(s, screen, view, projection);
        EXPECT_NEAR(glm::length(back - p), 0.0f, 2e-3f);
    }
}

TEST_F(CameraFixture, ScreenOriginIsBottomLeft)
{
    // The look-at target projects to the centre; a point above it projects higher (larger y).
    const glm::vec3 centre = CameraMath::WorldToScreenPoint({0, 2, 0}, screen, view, projection);
    // The target is on the view axis, so it lands on half of 540 by 960.
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
    const glm::vec3 above = CameraMath::WorldToScreenPoint({0, 3, 0}, screen, view, projection);
    const glm::vec3 right = CameraMath::WorldToScreenPoint({1, 2, 0}, screen, view, projection);
    EXPECT_GT(above.y, centre.y);
    EXPECT_GT(right.x, centre.x);
    // The bottom-left pixel's ray points down and to the left of the view axis.
    const Ray corner = CameraMath::ScreenPointToRay({0, 0}, screen, view, projection);
    const Ray middle = CameraMath::ScreenPointToRay(screen * 0.5f, screen, view, projection);
    EXPECT_LT(corner.direction.x, middle.direction.x);
    EXPECT_LT(corner.direction.y, middle.direction.y);
    // Framebuffer rows count from the top, so y becomes 960 - 0 = 960 while x is unchanged.
    EXPECT_EQ(CameraMath::ScreenToFramebuffer({10, 0}, screen), glm::vec2(10, 960));
}

TEST_F(CameraFixture, PointsBehindTheCameraHaveNegativeDepth)
{
    // The camera looks towards negative z, so moving 5 units along positive z from the eye goes
    // behind it, at a depth of about -4.7.
    const glm::vec3 s = CameraMath::WorldToScreenPoint(eye + glm::vec3(0, 0, 5), screen, view, projection);
    EXPECT_LT(s.z, 0.0f);
}

TEST(CameraMathTest, ViewportAndScreenRoundTrip)
{
    const glm::vec2 screen{1080, 1920};
    const glm::vec2 cases[] = {{0, 0}, {1, 1}, {0.5f, 0.25f}, {0.1f, 0.9f}};
    for (const glm::vec2& vp : cases) {
        const glm::vec2 px = CameraMath::ViewportToScreenPoint(vp, screen);
        EXPECT_NEAR(px.x, vp.x * 1080.0f, 1e-3f);
        EXPECT_NEAR(px.y, vp.y * 1920.0f, 1e-3f);
        const glm::vec2 back = CameraMath::ScreenToViewportPoint(px, screen);
        EXPECT_NEAR(back.x, vp.x, 1e-6f);
        EXPECT_NEAR(back.y, vp.y, 1e-6f);
    }
}

TEST(CameraMathTest, ViewFromPoseInvertsThePose)
{
    const glm::vec3 pos{3, -2, 7};
    // A turn about a slanted axis mixes all three coordinates, so a swapped or transposed rotation
    // cannot pass by symmetry.
    const glm::quat rot = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0.5f)));
    const glm::mat4 view = CameraMath::ViewFromPose(pos, rot);
    // The camera sits at the view-space origin and looks down -z.
    EXPECT_NEAR(glm::length(glm::vec3(view * glm::vec4(pos, 1))), 0.0f, 1e-5f);
    // Four units ahead in the camera's own frame must come out as (0, 0, -4) in view space.
    const glm::vec3 ahead = pos + rot * glm::vec3(0, 0, -4);
    const glm::vec3 v = glm::vec3(view * glm::vec4(ahead, 1));
    EXPECT_NEAR(v.z, -4.0f, 1e-4f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
}
