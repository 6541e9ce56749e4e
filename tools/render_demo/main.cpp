// Render demo: a lit scene of two-coloured spools and 2,000 instanced beads, for checking
// the renderer's look on GL 3.3 and GLES 3.0, on screen or offscreen.
#include "DemoScene.h"

#include "engine/core/Input.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace sk;

namespace {

struct Options {
    bool offscreen = false;
    bool gles = false;
    int width = 540;
    int height = 960;
    // Negative means no limit: the loop runs until the user quits. Parse replaces it for runs that
    // have to end by themselves.
    int frames = -1;
    std::string screenshot;
    std::string dataDir = SK_DEMO_DATA_DIR;
    engine::ShadowMode shadows = engine::ShadowMode::Soft;
    int shapes = 2000;
    float time = 1.2f;   // scene time of the first frame
};

void Usage()
{
    std::puts("usage: spoolknit-render-demo [--offscreen] [--gles] [--size WxH] [--frames N]\n"
              "                             [--screenshot PATH] [--shadows off|hard|soft] [--shapes N]\n"
              "                             [--time SECONDS] [--data DIR]\n"
              "keys: Space or a click cycles shadows, Escape quits");
}

// Reads the arguments into o, then settles the frame count. An option that lacks its value is
// treated like an unknown one and makes the whole parse fail.
bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--offscreen") o.offscreen = true;
        else if (a == "--gles") o.gles = true;
        else if (a == "--size" && hasValue) {
            // Needs two positive numbers joined by an x, so "800" or "800x0" is refused.
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) return false;
        } else if (a == "--frames" && hasValue) o.frames = std::atoi(argv[++i]);
        else if (a == "--screenshot" && hasValue) o.screenshot = argv[++i];
        else if (a == "--data" && hasValue) o.dataDir = argv[++i];
        else if (a == "--shapes" && hasValue) o.shapes = std::max(0, std::atoi(argv[++i]));
        else if (a == "--time" && hasValue) o.time = static_cast<float>(std::atof(argv[++i]));
        else if (a == "--shadows" && hasValue) {
            // Only these three lowercase names are accepted; other text fails rather than falling
            // back to a default.
            const std::string m = argv[++i];
            if (m == "off") o.shadows = engine::ShadowMode::Off;
            else if (m == "hard") o.shadows = engine::ShadowMode::Hard;
            else if (m == "soft") o.shadows = engine::ShadowMode::Soft;
            else return false;
        } else return false;
    }
    // Applied after the loop so that the order of the options does not matter. Without it, an
    // offscreen run would wait for a quit that no user can give, and a screenshot run would not
    // reach the save until someone closed the window.
    if (o.frames < 0 && (o.offscreen || !o.screenshot.empty())) o.frames = 3;
    return true;
}

const char* ShadowName(engine::ShadowMode m)
{
    return m == engine::ShadowMode::Off ? "off" : m == engine::ShadowMode::Hard ? "hard" : "soft";
}

} // namespace

// Exits with 2 for bad arguments, 1 when the window, the device or the screenshot fails, and 0
// otherwise, including when the user quits.
int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o)) {
        Usage();
        return 2;
    }
    // SDL picks its video driver when the video system starts, so this has to come before the
    // window is opened.
    if (o.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);

    platform::WindowSettings ws;
    ws.title = "Spool Knit render demo";
    ws.width = o.width;
    ws.height = o.height;
    ws.context.gles = o.gles;
    // An offscreen run has no display to keep pace with, so it draws as fast as it can.
    ws.context.vsync = !o.offscreen;
    // Must outlive the device, which uses the window's GL context; being declared first, it is
    // destroyed last.
    platform::SdlWindow window;
    std::string error;
    if (!window.Open(ws, error)) {
        std::fprintf(stderr, "render demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("context: %s (%s), drawable %dx%d, vsync %s\n", window.Context().VersionText().c_str(),
                window.Context().RendererText().c_str(), window.DrawableSize().x, window.DrawableSize().y,
                window.Context().HasVsync() ? "on" : "off");

    platform::GlRenderDevice device;
    platform::GlDeviceSettings ds;
    ds.shaderDir = o.dataDir + "/shaders";
    // Uses the kind of context that was actually opened rather than the one requested.
    ds.gles = window.Context().IsGles();
    if (!device.Initialize(ds, error)) {
        std::fprintf(stderr, "render demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("msaa: %d samples\n", device.MsaaSamples());

    DemoScene scene(o.shapes);
    // Needs the initialized device, and must come before the first BuildFrame so that the frame
    // gets real texture ids.
    scene.CreateTextures(device);
    engine::FrameSubmission frame;
    engine::Input engineInput;
    platform::SdlInput input(engineInput);
    input.SetScreen(window.WindowSize(), window.DrawableSize(), window.Dpi());
    device.SetFramebufferSize(window.DrawableSize().x, window.DrawableSize().y);

    // The clock matters only when there is no frame limit. With one, time advances by 1/60 s per
    // frame whatever the speed: the default three frames show 1.2, about 1.217 and about 1.233 s,
    // and the screenshot follows the last.
    const auto start = std::chrono::steady_clock::now();
    engine::ShadowMode shadows = o.shadows;
    for (int n = 0; o.frames < 0 || n < o.frames; ++n) {
        // Input is handled in a fixed order: begin the frame, pump SDL's events into it, query
        // keys and buttons, and end the frame after drawing.
        input.BeginFrame();
        const platform::SdlEventResult events = platform::SdlEvents::Pump(input);
        if (events.quit || engineInput.GetKeyDown(engine::Key::Back)) break;
        // Input and device each keep their own copy of the size, so both have to be told, just as
        // before the loop.
        if (events.resized) {
            input.SetScreen(window.WindowSize(), window.DrawableSize(), window.Dpi());
            device.SetFramebufferSize(window.DrawableSize().x, window.DrawableSize().y);
        }
        if (engineInput.GetKeyDown(engine::Key::Space) || engineInput.GetMouseButtonDown(0)) {
            // Steps to the next mode and wraps after the third, which relies on the enum values
            // being 0, 1 and 2. A new mode would need the 3 changed, and ShadowName too, since it
            // calls everything but Off and Hard "soft".
            shadows = static_cast<engine::ShadowMode>((static_cast<int>(shadows) + 1) % 3);
            std::printf("shadows: %s\n", ShadowName(shadows));
        }
        // Offscreen runs use a fixed step so screenshots are repeatable.
        const float t = o.frames >= 0 ? o.time + static_cast<float>(n) / 60.0f
                                      : o.time + std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        // Refills the same frame object on each pass, which lets its vectors keep their memory. It
        // is rendered straight away, while its pointer into the scene's UI batch is still current.
        scene.BuildFrame(t, window.DrawableSize(), shadows, frame);
        device.RenderFrame(frame);
        window.Present();
        engineInput.EndFrame();
    }
    std::printf("draw calls: %d for %d small shapes (shadows %s)\n", device.DrawCallsLastFrame(),
                scene.SmallShapeCount(), ShadowName(shadows));
    if (!o.screenshot.empty()) {
        // Saved after the loop, so the image belongs to the end of the run. A failed write returns
        // 1, which lets a calling script notice it.
        if (!device.SaveScreenshotPng(o.screenshot)) {
            std::fprintf(stderr, "render demo: could not write %s\n", o.screenshot.c_str());
            return 1;
        }
        std::printf("screenshot: %s\n", o.screenshot.c_str());
    }
    return 0;
}
