#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace sk {

struct AppOptions;

// `spoolknit --capture IN.json OUT.json [--data DIR]`: loads the level file IN into the
// editing scene without a window, applies the capture rules of a Save (each stand's cover
// test decides its enableToPick; rollerHolderCount and levelStartingHeight follow; the walls
// are read back) and writes the record to OUT. Prints the status line; the exit code is 0
// when OUT was written, 1 when IN does not load, the result would not load or OUT cannot be
// written (OUT is then left as it was).
class EditorCapture {
public:
    EditorCapture() = delete;

    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);

    // The level file of an --editor argument: a number n is the n-th entry of levels.json in
    // the data folder's levels/, anything else a file path. Sets error when there is none.
    static std::optional<std::filesystem::path> ResolveLevel(const std::filesystem::path& dataDir,
                                                             const std::string& level, std::string& error);
};

} // namespace sk
