// spoolknit in the browser: the same App, its frames driven by the page's animation
// frames. The page (src/platform/web/) mounts the stored progress before main runs.
#include "app/App.h"
#include "app/AppOptions.h"

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The page's hooks (shell.html); each is optional.
EM_JS(void, PageFatal, (const char* text), { if (Module.skFatal) Module.skFatal(UTF8ToString(text)); });
EM_JS(void, PageStarted, (), { if (Module.skStarted) Module.skStarted(); });
EM_JS(void, PageFirstFrame, (), { if (Module.skFirstFrame) Module.skFirstFrame(); });
EM_JS(void, PageStopped, (), { if (Module.skStopped) Module.skStopped(); });
EM_JS(int, CanvasWidth, (), { return Module.canvas.clientWidth || window.innerWidth; });
EM_JS(int, CanvasHeight, (), { return Module.canvas.clientHeight || window.innerHeight; });

std::unique_ptr<sk::App> gApp;
std::string gHarnessOutput;

void ShowFatal(const std::string& message) {
    std::cerr << "spoolknit: " << message << '\n';
    PageFatal(message.c_str());
}

void RunFrame() {
    static bool first = true;
    const bool running = gApp->Frame();
    if (first) {
        first = false;
        PageFirstFrame();
    }
    if (running) return;
    emscripten_cancel_main_loop();
    gApp->Finish();
    PageStopped();
}

}  // namespace

// The page's harness entry: one script line (`dump -`, `tap X Y`, `tap-ui NAME`, ...) run
// between frames; returns what it printed, or "error: ...". The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sk_harness(const char* line) {
    gHarnessOutput = gApp ? gApp->RunHarnessLine(line) : std::string("error: the game is not running");
    return gHarnessOutput.c_str();
}

int main(int argc, char** argv) {
    // The page passes its own options (e.g. "--seed 5") as arguments; the files are fixed.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    sk::AppOptionsResult parsed = sk::AppOptions::Parse(args);
    if (!parsed.options) {
        ShowFatal(parsed.error);
        return 2;
    }
    sk::AppOptions options = *parsed.options;
    options.dataDir = "/data";
    options.userDir = "/user";
    options.video = sk::AppOptions::Video::Window;
    options.scene = sk::AppOptions::SceneKind::Game;
    // The canvas takes its size from the page; the window follows it.
    options.width = CanvasWidth();
    options.height = CanvasHeight();

    gApp = std::make_unique<sk::App>(options, std::cout, std::cerr);
    if (!gApp->Start()) {
        gApp.reset();
        ShowFatal("the game could not start (see the console)");
        return 1;
    }
    PageStarted();
    // 0: the browser's animation-frame rate; no simulated infinite loop, main returns.
    emscripten_set_main_loop(RunFrame, 0, 0);
    return 0;
}
