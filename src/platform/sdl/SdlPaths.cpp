/*
 * Picks the user folder, taking the caller's path first and SDL's preference folder otherwise, and
 * returns what UserDirectory::Prepare makes of it. With neither, the result is nullopt.
 */
#include "platform/sdl/SdlPaths.h"

#include "platform/Log.h"
#include "platform/UserDirectory.h"

#include <SDL.h>

namespace sk::platform {

std::optional<std::filesystem::path> SdlPaths::PreferencePath() {
    char* path = SDL_GetPrefPath("SpoolKnit", "SpoolKnit");
    if (!path) {
        Log::Error(std::string("no preference folder: ") + SDL_GetError());
        return std::nullopt;
    }
    std::filesystem::path result(path);
    // The string belongs to SDL's allocator, and result already holds its own copy.
    SDL_free(path);
    return result;
}

std::optional<std::filesystem::path> SdlPaths::UserDirectory(const std::optional<std::filesystem::path>& dirFromArgs) {
    if (dirFromArgs) {
        return UserDirectory::Prepare(*dirFromArgs);
    }
    const std::optional<std::filesystem::path> preferences = PreferencePath();
    if (!preferences) {
        return std::nullopt;
    }
    return UserDirectory::Prepare(*preferences);
}

} // namespace sk::platform
