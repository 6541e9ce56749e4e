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

    // The same run in steps, for a host that drives the frames itself (the browser calls
    // Frame once per animation frame): Start once (false: an error was printed, stop),
    // Frame until it returns false, then Finish for the exit code.
    bool Start();
    bool Frame();
    int Finish();

    // Runs one harness script line between frames (the page's harness entry). Returns what
    // it printed (the line of `dump -`), or "error: " and the reason. A command that has to
    // wait (`wait`, `frames`, a tap's release) finishes in later frames; lines given meanwhile
    // queue behind it and print to the app's output stream.
    std::string RunHarnessLine(const std::string& line);

    // Data folder when --data is not given: the source tree's data/ when it exists, else ./data.
    static std::filesystem::path DefaultDataDir();
    // Baked-art folder: the build tree's art/ when it exists, else art/ beside the executable.
    static std::filesystem::path DefaultArtDir();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sk
