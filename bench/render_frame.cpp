// CPU cost of building and submitting one frame of the render demo's scene (spools on
// stands plus N small instanced shapes) through RenderSystem, to the null device and,
// when an offscreen context can be made, to the OpenGL device.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"


#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// Counts allocations to show that steady frames make none.
#include "support/AllocationCounter.h"

using namespace sk::engine;

namespace {

// Builds one fixed scene and submits it over and over to a render device, so that the timings
// cover submission and not scene updates: nothing steps the scene between frames. Both benchmarks
// build this world with their shape count and hand it to RunFrames with their device. RunFrames
// warms up a RenderSystem first, then measures. The OpenGL variant needs its window and context
// open before the device is initialised, and is skipped when either step fails.
struct DemoWorld {
    Scene scene;
    std::shared_ptr<Mesh> sphere = std::make_shared<Mesh>(MeshBuilder::Sphere(1.0f, 12, 8));
    std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    std::shared_ptr<Mesh> spool = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.5f, 1.2f, 40));
    std::shared_ptr<Material> yarnTemplate = std::make_shared<Material>("Yarn");
    std::vector<std::shared_ptr<Material>> beadMaterials;

    explicit DemoWorld(int shapes)
    {
        scene.input().SetScreen(1080, 1920, 420.0f);
        GameObject& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({0, 7.2f, 13.5f});
        cam.transform().LookAt({0, 1.9f, -0.6f});
        cam.AddComponent<Camera>().fieldOfView = 38.0f;
        GameObject& sun = scene.CreateObject("Light");
        sun.transform().LookAt(glm::vec3(-0.45f, -1.0f, -0.55f));
        sun.AddComponent<Light>().shadows = ShadowMode::Soft;
        for (int i = 0; i < 10; ++i) {
            auto m = std::make_shared<Material>("Lit");
            m->SetColor("_Color", {i / 10.0f, 0.5f, 1.0f - i / 10.0f, 1.0f});
            beadMaterials.push_back(m);
        }
        for (int i = 0; i < 10; ++i) {   // spools, each with its own yarn material
            GameObject& go = scene.CreateObject("Spool");
            // Four columns 1.7 apart and, by integer division, rows 1.35 apart: i = 9 falls in
            // column 1, row 2, at x = -0.8, y = 3.5.
            go.transform().SetPosition({(i % 4) * 1.7f - 2.5f, 0.8f + (i / 4) * 1.35f, 0});
            go.transform().SetLocalEulerAngles({0, 0, 90});
            MeshRenderer& r = go.AddComponent<MeshRenderer>();
            r.SetMesh(spool);
            r.SetSharedMaterial(yarnTemplate);
            r.GetMaterial().SetColor("_ColorA", {1, 0, 0, 1});
            r.GetMaterial().SetFloat("_AlphaOffset", 0.1f * i);
        }
        // The fixed seed gives the same beads on each run, so timings stay comparable. Adding or
        // reordering draws below changes the layout.
        Random random(7);
        for (int i = 0; i < shapes; ++i) {
            GameObject& go = scene.CreateObject("Bead");
            const float a = random.Range(0.0f, 6.2831853f), radius = random.Range(3.4f, 6.3f);
            // Places the bead on a flat ring around (0, -1) in x and z, 3.4 to 6.3 from its
            // centre.
            go.transform().SetPosition({std::cos(a) * radius, 0.1f, std::sin(a) * radius - 1.0f});
            go.transform().SetLocalScale(glm::vec3(random.Range(0.05f, 0.12f)));
            MeshRenderer& r = go.AddComponent<MeshRenderer>();
            // Mesh repeats every 3 beads and material every 10, so from 30 beads up there are 20
            // mesh and material pairs, however many shapes are added.
            r.SetMesh(i % 3 == 0 ? box : sphere);
            r.SetSharedMaterial(beadMaterials[static_cast<size_t>(i % 10)]);
        }
    }
};

void RunFrames(benchmark::State& state, IRenderDevice& device, DemoWorld& world)
{
    // Holds on to the caller's device for the whole run, so the device must outlive this function.
    RenderSystem system(device);
    system.Render(world.scene);   // warm-up: buffers reach their steady size
    system.Render(world.scene);
    sk::bench::CountAllocationsPerFrame(state, [&] { system.Render(world.scene); });
    state.counters["draw_calls"] = device.DrawCallsLastFrame();
    state.counters["shapes"] = static_cast<double>(state.range(0));
}

void BM_FrameToNullDevice(benchmark::State& state)
{
    DemoWorld world(static_cast<int>(state.range(0)));
    NullRenderDevice device;
    RunFrames(state, device, world);
}
BENCHMARK(BM_FrameToNullDevice)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_FrameToGlDevice(benchmark::State& state)
{
    // Must come before the window opens, since SDL picks its video driver when video starts. The 1
    // overrides a value already set, and it stays set for the rest of the process.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    sk::platform::SdlWindow window;
    sk::platform::WindowSettings ws;
    ws.width = 540;
    ws.height = 960;
    ws.hidden = true;
    ws.context.vsync = false;
    std::string error;
    if (!window.Open(ws, error)) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        // After SkipWithError this loop runs no iterations.
        for (auto _ : state) {}
        return;
    }
    // Declared after the window so that it is destroyed first, while the window still exists.
    sk::platform::GlRenderDevice device;
    sk::platform::GlDeviceSettings ds;
    ds.shaderDir = SK_SOURCE_DIR "/data/shaders";
    ds.gles = window.Context().IsGles();
    if (!device.Initialize(ds, error)) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {}
        return;
    }
    device.SetFramebufferSize(540, 960);
    DemoWorld world(static_cast<int>(state.range(0)));
    // Replaces the constructor's 1080 by 1920 screen to match the framebuffer; both are 9:16, so
    // the framing keeps its shape.
    world.scene.input().SetScreen(540, 960, 160.0f);
    RunFrames(state, device, world);
}
BENCHMARK(BM_FrameToGlDevice)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
