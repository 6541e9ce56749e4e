/*
 * Makes sure the storage folder exists, using the error-code forms of the filesystem calls.
 */
#include "platform/UserDirectory.h"

#include "platform/Log.h"

#include <system_error>

namespace sk::platform {

std::optional<std::filesystem::path> UserDirectory::Prepare(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty()) {
        Log::Error("no user directory given");
        return std::nullopt;
    }
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log::Error("cannot use user directory " + folder.string() +
                   (error ? ": " + error.message() : std::string(": not a folder")));
        return std::nullopt;
    }
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // If the absolute path cannot be worked out, the folder is still usable as given.
    return error ? folder : absolute;
}

} // namespace sk::platform
