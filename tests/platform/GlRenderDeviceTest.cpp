#include "platform/gl/GlRenderDevice.h"

#include "engine/render/CameraMath.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PropertyId.h"
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

using namespace sk;
using namespace sk::engine;

namespace {

constexpr int kSize = 64;

// Renders known frames on an offscreen OpenGL 3.3 or ES 3.0 context and reads pixels back.
// Skips when no such context can be created on this machine.
class GlRenderDeviceTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::WindowSettings ws;
        ws.width = kSize;
        ws.height = kSize;
        ws.hidden = true;
        ws.resizable = false;
        ws.context.gles = GetParam();
        ws.context.vsync = false;
        std::string error;
        if (!window.Open(ws, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
        platform::GlDeviceSettings ds;
        ds.shaderDir = "data/shaders";
        ds.gles = window.Context().IsGles();
        ASSERT_TRUE(device.Initialize(ds, error)) << error;
        device.SetFramebufferSize(kSize, kSize);
        frame.background = BackgroundMode::SolidColor;
        frame.clearColor = {0, 0, 0, 1};
        frame.shadows.mode = ShadowMode::Off;
        // Camera at z = 5 looking at the origin; a unit quad there covers the middle.
        frame.camera.position = {0, 0, 5};
        frame.camera.view = CameraMath::ViewFromPose({0, 0, 5}, glm::quat(1, 0, 0, 0));
        frame.camera.projection = CameraMath::Perspective(45.0f, 1.0f, 0.1f, 50.0f);
    }

    // Pixel at (x, y) from the top-left corner.
    glm::ivec4 Pixel(int x, int y)
    {
        if (pixels.empty()) {
            int w = 0, h = 0;
            EXPECT_TRUE(device.ReadPixels(pixels, w, h));
            EXPECT_EQ(w, kSize);
            EXPECT_EQ(h, kSize);
        }
        const uint8_t* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    void Render()
    {
        pixels.clear();
        device.RenderFrame(frame);
    }

    void AddQuad(const Mesh& mesh, const char* shader, const glm::vec4& color, const glm::mat4& model = glm::mat4(1.0f))
    {
        InstanceData d;
        d.model = model;
        d.colors[0] = color;
        d.floats = {0.0f, 0.0f, 0.0f, 0.0f};
        frame.instances.push_back(d);
        frame.opaqueItems.push_back({&mesh, PropertyId::Hash(shader), 0,
                                     static_cast<uint32_t>(frame.instances.size() - 1), 1, true});
    }

    platform::SdlWindow window;
    platform::GlRenderDevice device;
    FrameSubmission frame;
    std::vector<uint8_t> pixels;
};

#define EXPECT_COLOR_NEAR(actual, R, G, B, tolerance)              \
    do {                                                            \
        const glm::ivec4 px_ = (actual);                            \
        EXPECT_NEAR(px_.x, (R), (tolerance)) << "red";              \
        EXPECT_NEAR(px_.y, (G), (tolerance)) << "green";            \
        EXPECT_NEAR(px_.z, (B), (tolerance)) << "blue";             \
    } while (0)

} // namespace

// Programs compile when first drawn; every one must still compile and link in this dialect.
TEST_P(GlRenderDeviceTest, EveryProgramCompilesAndLinks)
{
    std::string error;
    EXPECT_TRUE(device.BuildAllPrograms(error)) << error;
}

TEST_P(GlRenderDeviceTest, ClearsAndDrawsTheGradientTopToBottom)
{
    frame.clearColor = {1, 0, 0, 1};
    Render();
    EXPECT_COLOR_NEAR(Pixel(32, 32), 255, 0, 0, 1);
    EXPECT_EQ(device.DrawCallsLastFrame(), 0);

    frame.background = BackgroundMode::Gradient;
    frame.gradientTop = {0, 0, 1, 1};
    frame.gradientBottom = {0, 1, 0, 1};
    Render();
    EXPECT_COLOR_NEAR(Pixel(32, 0), 0, 0, 255, 6);
    EXPECT_COLOR_NEAR(Pixel(32, kSize - 1), 0, 255, 0, 6);
    EXPECT_EQ(device.DrawCallsLastFrame(), 1);
}

TEST_P(GlRenderDeviceTest, InstancedQuadsLandWhereTheCameraProjectsThem)
{
    const Mesh quad = MeshBuilder::Quad({1, 1});
    // Two instances of one item: left green, right blue.
    InstanceData left, right;
    left.model = glm::translate(glm::mat4(1), {-1.0f, 0, 0});
    left.colors[0] = {0, 1, 0, 1};
    right.model = glm::translate(glm::mat4(1), {1.0f, 0, 0});
    right.colors[0] = {0, 0, 1, 1};
    frame.instances = {left, right};
    frame.opaqueItems.push_back({&quad, PropertyId::Hash("Unlit"), 0, 0, 2, true});
    Render();
    EXPECT_EQ(device.DrawCallsLastFrame(), 1);
    const glm::vec3 l = CameraMath::WorldToScreenPoint({-1, 0, 0}, glm::vec2(kSize), frame.camera.view, frame.camera.projection);
    const glm::vec3 r = CameraMath::WorldToScreenPoint({1, 0, 0}, glm::vec2(kSize), frame.camera.view, frame.camera.projection);
    // Screen points are bottom-left; pixels are read top row first.
    EXPECT_COLOR_NEAR(Pixel(static_cast<int>(l.x), kSize - 1 - static_cast<int>(l.y)), 0, 255, 0, 2);
    EXPECT_COLOR_NEAR(Pixel(static_cast<int>(r.x), kSize - 1 - static_cast<int>(r.y)), 0, 0, 255, 2);
    EXPECT_COLOR_NEAR(Pixel(32, 32), 0, 0, 0, 2);   // the gap between them
    EXPECT_COLOR_NEAR(Pixel(2, 2), 0, 0, 0, 2);
}

TEST_P(GlRenderDeviceTest, LitSurfacesFacingTheLightAreBrighterAndShadowsDarken)
{
    // A floor quad facing the camera, lit from the front; a small box in front casts onto it.
    const Mesh floor = MeshBuilder::Quad({6, 6});
    const Mesh box = MeshBuilder::Box({0.8f, 0.8f, 0.8f});
    frame.light.direction = {0, 0, -1};
    frame.light.intensity = 1.0f;
    frame.light.color = {1, 1, 1};
    frame.light.ambientSky = frame.light.ambientGround = glm::vec3(0.2f);
    frame.light.wrap = 0.0f;
    AddQuad(floor, "Lit", {0.6f, 0.6f, 0.6f, 1});
    AddQuad(box, "Lit", {0.6f, 0.6f, 0.6f, 1}, glm::translate(glm::mat4(1), {1.2f, 1.2f, 1.0f}));
    Aabb casters{{-3, -3, -0.1f}, {3, 3, 1.5f}};
    frame.shadows.lightViewProjection = CameraMath::DirectionalShadowMatrix(frame.light.direction, casters);
    frame.shadows.strength = 0.8f;
    frame.shadows.depthBias = 0.002f;

    // A floor pixel far from the box and its shadow.
    const int openX = 16, openY = 48;

    frame.shadows.mode = ShadowMode::Off;
    Render();
    const glm::ivec4 litOff = Pixel(openX, openY);
    EXPECT_NEAR(litOff.r, 0.6 * (0.2 + 1.0) * 255, 6);   // colour x (ambient + light)
    EXPECT_EQ(device.DrawCallsLastFrame(), 2);

    // Turn the light to the side: lit amount follows the cosine.
    frame.light.direction = glm::normalize(glm::vec3(1, 0, -1));
    Render();
    const glm::ivec4 slanted = Pixel(openX, openY);
    EXPECT_LT(slanted.r, litOff.r - 20);

    // Now light from the upper right: the box's shadow falls down-left onto the floor.
    frame.light.direction = glm::normalize(glm::vec3(-1, -1, -1));
    frame.shadows.lightViewProjection = CameraMath::DirectionalShadowMatrix(frame.light.direction, casters);
    const glm::vec3 shadowed = CameraMath::WorldToScreenPoint({0.2f, 0.2f, 0.0f}, glm::vec2(kSize),
                                                              frame.camera.view, frame.camera.projection);
    const int sx = static_cast<int>(shadowed.x), sy = kSize - 1 - static_cast<int>(shadowed.y);
    frame.shadows.mode = ShadowMode::Off;
    Render();
    const glm::ivec4 noShadow = Pixel(sx, sy);
    for (ShadowMode mode : {ShadowMode::Hard, ShadowMode::Soft}) {
        frame.shadows.mode = mode;
        Render();
        EXPECT_LT(Pixel(sx, sy).r, noShadow.r - 25) << "mode " << static_cast<int>(mode);
        EXPECT_EQ(device.DrawCallsLastFrame(), 4);   // two casters in the shadow pass, two in the scene
    }
}

TEST_P(GlRenderDeviceTest, YarnShowsBothColoursAndErasesFromEitherEnd)
{
    // A yarn cylinder lying along x: v = 0 at -x (first colour), v = 1 at +x (second colour).
    const Mesh yarn = MeshBuilder::Cylinder(0.6f, 3.0f, 24, false);
    InstanceData d;
    d.model = glm::rotate(glm::mat4(1), -glm::half_pi<float>(), {0, 0, 1});   // +y -> +x
    d.colors[0] = {1, 0, 0, 1};
    d.colors[1] = {0, 0, 1, 1};
    d.colors[2] = {0.5f, 0, 0, 1};
    d.colors[3] = {0, 0, 0.5f, 1};
    d.floats = {0.0f, 4.0f, 0.0f, 0.0f};
    frame.instances = {d};
    frame.opaqueItems.push_back({&yarn, PropertyId::Hash("Yarn"), 0, 0, 1, true});
    frame.light.direction = {0, 0, -1};
    const int y = 32, leftX = 18, rightX = 46;

    Render();
    glm::ivec4 left = Pixel(leftX, y), right = Pixel(rightX, y);
    EXPECT_GT(left.r, 100);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 100);
    EXPECT_LT(right.r, 60);

    frame.instances[0].floats.x = 0.4f;    // erased from the second colour's end
    Render();
    EXPECT_GT(Pixel(leftX, y).r, 100);
    EXPECT_COLOR_NEAR(Pixel(rightX, y), 0, 0, 0, 2);

    frame.instances[0].floats.x = -0.4f;   // erased from the first colour's end
    Render();
    EXPECT_COLOR_NEAR(Pixel(leftX, y), 0, 0, 0, 2);
    EXPECT_GT(Pixel(rightX, y).b, 100);
}

TEST_P(GlRenderDeviceTest, UiUsesTopLeftPixelsTexturesScissorAndStraightAlpha)
{
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const TextureId tex = device.CreateTexture(2, 2, texels, false, false);
    ASSERT_NE(tex, 0u);
    UiBatch ui;
    auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec4 color, TextureId t, glm::ivec4 scissor) {
        const auto base = static_cast<uint32_t>(ui.vertices.size());
        const auto first = static_cast<uint32_t>(ui.indices.size());
        ui.vertices.push_back({a, {0, 0}, color});
        ui.vertices.push_back({{b.x, a.y}, {1, 0}, color});
        ui.vertices.push_back({b, {1, 1}, color});
        ui.vertices.push_back({{a.x, b.y}, {0, 1}, color});
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ui.commands.push_back({t, first, 6, scissor, UiEffects::Plain, {}});
    };
    quad({0, 0}, {16, 16}, {1, 1, 1, 1}, tex, {0, 0, -1, 0});            // 2x2 texture, top-left corner
    quad({32, 0}, {64, 16}, {1, 1, 1, 0.5f}, 0, {0, 0, -1, 0});           // half-transparent white
    quad({0, 32}, {64, 64}, {0, 1, 0, 1}, 0, {0, 48, 64, 16});            // scissored to the bottom rows
    frame.ui = &ui;
    frame.clearColor = {0, 0, 0, 1};
    Render();
    EXPECT_COLOR_NEAR(Pixel(4, 4), 255, 0, 0, 2);      // texel (0, 0): first row of the image
    EXPECT_COLOR_NEAR(Pixel(12, 4), 0, 255, 0, 2);
    EXPECT_COLOR_NEAR(Pixel(4, 12), 0, 0, 255, 2);
    EXPECT_COLOR_NEAR(Pixel(48, 8), 128, 128, 128, 3); // 0.5 white over black
    EXPECT_COLOR_NEAR(Pixel(32, 40), 0, 0, 0, 2);      // outside the scissor
    EXPECT_COLOR_NEAR(Pixel(32, 56), 0, 255, 0, 2);    // inside it
    EXPECT_EQ(device.DrawCallsLastFrame(), 3);

    // Updating a texel shows on the next frame.
    const uint8_t yellow[4] = {255, 255, 0, 255};
    device.UpdateTexture(tex, 0, 0, 1, 1, yellow);
    Render();
    EXPECT_COLOR_NEAR(Pixel(4, 4), 255, 255, 0, 2);
    device.DestroyTexture(tex);
}

// A first frame hidden under a full-screen opaque UI quad (a loading screen) draws only the
// UI; the scene is drawn from the next frame on, and a see-through cover never hides it.
TEST_P(GlRenderDeviceTest, FirstFrameUnderAnOpaqueFullScreenUiDrawsOnlyTheUi)
{
    UiBatch ui;
    ui.vertices = {{{0, 0}, {0, 0}, {0, 0, 1, 1}}, {{kSize, 0}, {1, 0}, {0, 0, 1, 1}},
                   {{kSize, kSize}, {1, 1}, {0, 0, 1, 1}}, {{0, kSize}, {0, 1}, {0, 0, 1, 1}}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.commands.push_back({0, 0, 6, {0, 0, -1, 0}, UiEffects::Plain, {}});
    frame.ui = &ui;
    frame.background = BackgroundMode::Gradient;
    frame.gradientTop = frame.gradientBottom = {1, 0, 0, 1};
    Render();
    EXPECT_EQ(device.DrawCallsLastFrame(), 1);
    EXPECT_COLOR_NEAR(Pixel(kSize / 2, kSize / 2), 0, 0, 255, 1);
    Render();
    EXPECT_EQ(device.DrawCallsLastFrame(), 2);
    EXPECT_COLOR_NEAR(Pixel(kSize / 2, kSize / 2), 0, 0, 255, 1);

    platform::GlRenderDevice fresh;
    std::string error;
    platform::GlDeviceSettings ds;
    ds.shaderDir = "data/shaders";
    ds.gles = window.Context().IsGles();
    ASSERT_TRUE(fresh.Initialize(ds, error)) << error;
    fresh.SetFramebufferSize(kSize, kSize);
    for (auto& v : ui.vertices) v.color.a = 0.5f;
    fresh.RenderFrame(frame);
    EXPECT_EQ(fresh.DrawCallsLastFrame(), 2);   // see-through: the scene is drawn under it
    ui.vertices[2].position = {kSize, kSize - 1.0f};
    for (auto& v : ui.vertices) v.color.a = 1.0f;
    platform::GlRenderDevice short_;
    ASSERT_TRUE(short_.Initialize(ds, error)) << error;
    short_.SetFramebufferSize(kSize, kSize);
    short_.RenderFrame(frame);
    EXPECT_EQ(short_.DrawCallsLastFrame(), 2);  // one corner a row short: not a cover
}

TEST_P(GlRenderDeviceTest, MeshesUploadOnceAndAgainOnlyWhenChanged)
{
    Mesh quad = MeshBuilder::Quad({1, 1});
    AddQuad(quad, "Unlit", {1, 1, 1, 1});
    Render();
    EXPECT_EQ(device.MeshUploadsLastFrame(), 1);
    Render();
    EXPECT_EQ(device.MeshUploadsLastFrame(), 0);
    EXPECT_COLOR_NEAR(Pixel(32, 32), 255, 255, 255, 1);
    // Move the quad away in the mesh itself: re-uploaded, and the centre turns black.
    for (glm::vec3& p : quad.positions) p.x += 3.0f;
    quad.MarkModified();
    Render();
    EXPECT_EQ(device.MeshUploadsLastFrame(), 1);
    EXPECT_COLOR_NEAR(Pixel(32, 32), 0, 0, 0, 1);
    EXPECT_EQ(device.GpuMeshCount(), 1u);
}

TEST_P(GlRenderDeviceTest, ScreenshotIsWrittenAsPng)
{
    frame.clearColor = {0.2f, 0.4f, 0.6f, 1};
    Render();
    const std::string path = testing::TempDir() + "gl_screenshot_" + (GetParam() ? "es" : "gl") + ".png";
    ASSERT_TRUE(device.SaveScreenshotPng(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    EXPECT_FALSE(device.SaveScreenshotPng("/nonexistent-folder/shot.png"));
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRenderDeviceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "GLES30" : "GL33"; });
