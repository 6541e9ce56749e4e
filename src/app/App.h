#pragma once

#include "app/AppOptions.h"

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace sk {

// The spoolknit application: loads the authored data, builds the services for the
// user directory, opens the window and render device (or runs headless), builds the
// scene and runs the frame loop with the harness script, if any.
class App {
public:
    // out receives `dump -` lines; err receives errors.
    App(AppOptions options, std::ostream& out, std::ostream& err);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs until the window closes, the script quits or ends, or an error stops it.
    // Returns the process exit code: 0 after a clean quit, 1 after an error.
    int Run();

    // Data folder when --data is not given: the source tree's data/ when it exists, else ./data.
    static std::filesystem::path DefaultDataDir();
    // Baked-art folder: the build tree's art/ when it exists, else art/ beside the executable.
    static std::filesystem::path DefaultArtDir();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sk
