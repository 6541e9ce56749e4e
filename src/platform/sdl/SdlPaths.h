#pragma once

#include <filesystem>
#include <optional>

namespace sk::platform {

// Where the game keeps its files on the desktop.
class SdlPaths {
public:
    // The user directory: dirFromArgs (--user-dir) when given, else SDL's
    // preference path for "SpoolKnit". Created if missing; empty (with a log
    // line) when neither can be used.
    static std::optional<std::filesystem::path> UserDirectory(const std::optional<std::filesystem::path>& dirFromArgs);
    // SDL's per-user preference folder for the game; empty when SDL has none.
    static std::optional<std::filesystem::path> PreferencePath();
};

} // namespace sk::platform
