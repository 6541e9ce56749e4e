/*
 * Exercises a render device that draws nothing but keeps the bookkeeping of a real one: texture
 * ids and sizes, rejected updates, and draw calls per frame. This lets rendering code be checked
 * by its counts without a GPU.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

using namespace sk::engine;

TEST(NullRenderDeviceTest, TexturesGetDistinctIdsAndSizes)
{
    NullRenderDevice device;
    const TextureId a = device.CreateTexture(64, 32, nullptr, true, false);
    const TextureId b = device.CreateTexture(8, 8, nullptr, false, true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // Id 0 means no texture and is what a zero-sized request returns.
    EXPECT_EQ(device.CreateTexture(0, 10, nullptr, true, false), 0u);
    int w = 0, h = 0;
    ASSERT_TRUE(device.TextureSize(a, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    device.UpdateTexture(a, 60, 0, 4, 32, nullptr);   // fits
    // The region must end inside the 64-pixel width: 60 + 4 = 64 fits, 61 + 4 = 65 does not.
    device.UpdateTexture(a, 61, 0, 4, 32, nullptr);   // one pixel too wide
    device.UpdateTexture(999, 0, 0, 1, 1, nullptr);   // unknown
    EXPECT_EQ(device.RejectedUpdates(), 2);
    device.DestroyTexture(a);
    device.DestroyTexture(0);
    EXPECT_FALSE(device.TextureSize(a, w, h));
    EXPECT_EQ(device.TextureCount(), 1u);
    std::vector<uint8_t> px;
    EXPECT_FALSE(device.ReadPixels(px, w, h));
}

TEST(NullRenderDeviceTest, CountsTheDrawCallsOfEachPass)
{
    NullRenderDevice device;
    Mesh box = MeshBuilder::Box({1, 1, 1});
    Mesh empty;
    FrameSubmission f;
    f.instances.resize(4);
    f.opaqueItems.push_back({&box, 0, 0, 0, 3, true});
    f.opaqueItems.push_back({&box, 1, 0, 3, 1, false});
    f.opaqueItems.push_back({&empty, 1, 0, 3, 1, true});   // nothing to draw
    // Starting at instance 3 with a count of 5 would reach 8, but only 4 exist, so the item is
    // skipped.
    f.opaqueItems.push_back({&box, 1, 0, 3, 5, true});     // instances out of range
    f.transparentItems.push_back({&box, 0, 0, 3, 1, false});
    f.sprites.resize(3);
    f.sprites[2].texture = 5;                              // two texture runs
    f.particles.resize(40);                                // one instanced draw
    UiBatch ui;
    ui.commands.push_back({0, 0, 6, {0, 0, -1, 0}, 0, {}});
    ui.commands.push_back({0, 6, 0, {0, 0, -1, 0}, 0, {}});   // empty command
    f.ui = &ui;

    f.background = BackgroundMode::Gradient;
    f.shadows.mode = ShadowMode::Soft;
    device.RenderFrame(f);
    // The gradient and the one shadow-casting item add a call each; the second frame turns both
    // off and drops from 9 to 7.
    EXPECT_EQ(device.DrawCallsLastFrame(), 1 + 2 + 1 + 1 + 2 + 1 + 1);
    // Valid items hold 3 + 1 + 1 instances; the shadow pass, sprites and particles do not add to
    // this.
    EXPECT_EQ(device.InstancesLastFrame(), 5);

    f.background = BackgroundMode::SolidColor;
    f.shadows.mode = ShadowMode::Off;
    device.RenderFrame(f);
    EXPECT_EQ(device.DrawCallsLastFrame(), 2 + 1 + 2 + 1 + 1);
    EXPECT_EQ(device.FramesRendered(), 2);
}
