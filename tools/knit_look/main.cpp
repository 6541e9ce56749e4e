// Knit look: builds a level's stands, shelves and chest with the puzzle's visuals, knits a
// few stitches onto the panel and renders offscreen, for checking the look at phone size.
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "levels/LevelData.h"
#include "levels/LevelDataJson.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "puzzle/KnitConfig.h"
#include "puzzle/Palette.h"
#include "puzzle/PuzzleLook.h"
#include "puzzle/PuzzleLookScene.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace sk;

namespace {

struct Options {
    std::string level = "Level7.json";
    std::string screenshot = "knit_look.png";
    std::string dataDir = SK_LOOK_DATA_DIR;
    int width = 540;
    int height = 960;
    // Negative input is clamped to 0 in Parse, and then the knitting loop in main does not run at
    // all.
    int stitches = 14;       // knitted after the start stitches
    float progress = 0.45f;  // how much of the knitting spool is used up
    bool gles = false;
    bool rainbow = false;    // knit the extra stitches as rainbow stitches
};

// Walks the arguments once and overwrites the defaults in o. An option that needs a value matches
// only when another argument follows it, so a trailing "--level" falls through to the final else
// and fails just like an unknown option. If an option is repeated, the last one wins.
bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--level" && value) o.level = argv[++i];
        else if (a == "--screenshot" && value) o.screenshot = argv[++i];
        else if (a == "--data" && value) o.dataDir = argv[++i];
        else if (a == "--stitches" && value) o.stitches = std::max(0, std::atoi(argv[++i]));
        else if (a == "--progress" && value) o.progress = static_cast<float>(std::atof(argv[++i]));
        else if (a == "--gles") o.gles = true;
        else if (a == "--rainbow") o.rainbow = true;
        else if (a == "--size" && value) {
            // Both numbers must be read and be positive: "720x1280" is accepted, while "720" or
            // "0x960" makes Parse fail.
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) return false;
        } else return false;
    }
    return true;
}

// Reports a failed load on stderr and passes the success flag on, so main can check four results
// of different types in one condition.
template <class T>
bool Loaded(const DataResult<T>& result)
{
    if (!result.Ok()) std::fprintf(stderr, "knit look: %s\n", result.Error().ToString().c_str());
    return result.Ok();
}

} // namespace

// Returns 2 for bad arguments, 1 when loading, opening the window, starting the device or writing
// the image fails, and 0 once the screenshot is written.
int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o)) {
        std::puts("usage: spoolknit-knit-look [--level LevelN.json] [--screenshot PATH] [--size WxH]\n"
                  "                           [--stitches N] [--progress -1..1] [--rainbow] [--gles] [--data DIR]");
        return 2;
    }
    // Has to be set before the window opens, because SDL reads the variable when its video system
    // starts. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);

    auto look = PuzzleLook::Load(o.dataDir + "/config/look.json");
    auto config = KnitConfig::Load(o.dataDir + "/config/knit.json");
    auto palette = Palette::Load(o.dataDir + "/config/palette.json");
    auto level = LevelDataJson::Load(o.dataDir + "/levels/" + o.level);
    // The checks short-circuit, so only the first failing file is reported. Value() is not called
    // on a result until this line has passed.
    if (!Loaded(look) || !Loaded(config) || !Loaded(palette) || !Loaded(level)) return 1;

    platform::WindowSettings ws;
    ws.title = "Spool Knit look";
    ws.width = o.width;
    ws.height = o.height;
    ws.context.gles = o.gles;
    ws.context.vsync = false;
    // Declared before the device so that it is destroyed after it: the GL context belongs to the
    // window.
    platform::SdlWindow window;
    std::string error;
    if (!window.Open(ws, error)) {
        std::fprintf(stderr, "knit look: %s\n", error.c_str());
        return 1;
    }
    platform::GlRenderDevice device;
    platform::GlDeviceSettings ds;
    ds.shaderDir = o.dataDir + "/shaders";
    // Taken from the context that was opened, not from the option, so the device follows what the
    // window really provides.
    ds.gles = window.Context().IsGles();
    if (!device.Initialize(ds, error)) {
        std::fprintf(stderr, "knit look: %s\n", error.c_str());
        return 1;
    }
    device.SetFramebufferSize(window.DrawableSize().x, window.DrawableSize().y);

    engine::Scene scene;
    PuzzleLookScene look3d(scene, look.Value(), config.Value(), palette.Value(), level.Value(), o.width, o.height);
    // Calling front() on an empty list is undefined, so a level without roller holders gives null
    // here and the stitches fall back to blue. The pointer refers into level, which lives until
    // main returns.
    const RollerHolderData* first =
        level.Value().rollerHolderDataList.empty() ? nullptr : &level.Value().rollerHolderDataList.front();
    for (int i = 0; i < o.stitches; ++i) {
        // The first half of the stitches uses the holder's second colour and the rest its first.
        // With 14 stitches, 0 to 6 take the second colour and 7 to 13 the first; with 5, integer
        // division gives 2, so the split is two and three.
        const ColorTypes color = first ? (i < o.stitches / 2 ? first->secondColorType : first->firstColorType)
                                       : ColorTypes::Blue;
        // Each stitch is followed by four steps of 1/60 s, so its animation advances before the
        // next one starts. The default 14 stitches take 56 steps, a little under one second of
        // scene time.
        look3d.KnitStitch(color, o.rainbow);
        look3d.SetThreadStart(i);
        for (int f = 0; f < 4; ++f) scene.Step(1.0f / 60.0f);
    }
    look3d.SetKnittingProgress(o.progress);
    // Let the last pop and slide settle.
    for (int f = 0; f < 30; ++f) scene.Step(1.0f / 60.0f);

    engine::RenderSystem renderer(device);
    // The counters printed afterwards are read once the second of these frames is done.
    for (int f = 0; f < 2; ++f) {
        renderer.Render(scene);
        window.Present();
    }
    std::printf("draw calls: %d, renderers: %d, culled: %d\n", device.DrawCallsLastFrame(),
                renderer.RenderersLastFrame(), renderer.CulledLastFrame());
    if (!device.SaveScreenshotPng(o.screenshot)) {
        std::fprintf(stderr, "knit look: could not write %s\n", o.screenshot.c_str());
        return 1;
    }
    std::printf("screenshot: %s\n", o.screenshot.c_str());
    return 0;
}
