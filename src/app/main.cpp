// spoolknit: the game, its demo scenes and the scripted test harness.
#include "app/App.h"
#include "app/AppOptions.h"
#include "app/EditorCapture.h"
#include "app/EngineDemo.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const sk::AppOptionsResult parsed = sk::AppOptions::Parse(args);
    // Wrong arguments put the usage on the error stream and exit with 2; requested help goes to
    // standard output and exits with 0, so a calling program can tell them apart.
    if (!parsed.options) {
        std::cerr << "spoolknit: " << parsed.error << "\n" << sk::AppOptions::Usage();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << sk::AppOptions::Usage();
        return 0;
    }
    // The demo wins over a capture when both are asked for, and neither constructs an App.
    if (parsed.options->engineDemo) return sk::EngineDemo::Run();
    if (!parsed.options->captureIn.empty()) return sk::EditorCapture::Run(*parsed.options, std::cout, std::cerr);
    sk::App app(*parsed.options, std::cout, std::cerr);
    return app.Run();
}
