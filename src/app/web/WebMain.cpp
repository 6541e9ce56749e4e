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

std::unique_ptr<sk::App> gApp;
std::string gHarnessOutput;

void ShowFatal(const std::string& message) {
    std::cerr << "spoolknit: " << message << '\n';
    EM_ASM({ if (Module.skFatal) Module.skFatal(UTF8ToString($0)); }, message.c_str());
}

void RunFrame() {
    if (gApp->Frame()) return;
    emscripten_cancel_main_loop();
    gApp->Finish();
    EM_ASM({ if (Module.skStopped) Module.skStopped(); });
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
    options.width = EM_ASM_INT({ return Module.canvas.clientWidth || window.innerWidth; });
    options.height = EM_ASM_INT({ return Module.canvas.clientHeight || window.innerHeight; });

    gApp = std::make_unique<sk::App>(options, std::cout, std::cerr);
    if (!gApp->Start()) {
        gApp.reset();
        ShowFatal("the game could not start (see the console)");
        return 1;
    }
    EM_ASM({ if (Module.skStarted) Module.skStarted(); });
    // 0: the browser's animation-frame rate; no simulated infinite loop, main returns.
    emscripten_set_main_loop(RunFrame, 0, 0);
    return 0;
}
