#pragma once

#include <filesystem>
#include <optional>

namespace sk::platform {

// The one folder that holds everything the game stores.
class UserDirectory {
public:
    // Creates folder (and its parents) when missing; returns its absolute path,
    // or empty (with a log line) when it cannot be created or is not a folder.
    static std::optional<std::filesystem::path> Prepare(const std::filesystem::path& folder);
};

} // namespace sk::platform
