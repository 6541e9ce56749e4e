#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sk::platform {

// Whole-file reads and crash-safe whole-file writes for the stores in the user
// directory.
class AtomicFile {
public:
    // Failed: the path exists but could not be opened or read, or is not a regular file.
    enum class ReadStatus { Ok, Missing, Failed };

    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string contents; // with Ok
        std::string error;    // with Failed
    };

    // Replaces the file's contents so that a crash or power loss at any moment
    // leaves either the old or the new contents: writes "<path>.tmp", syncs it,
    // renames it over path and syncs the folder. On failure the old file is kept
    // and error (if given) says why.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
    // Reads the whole file. Only a regular file is read: a folder, FIFO or device in its
    // place is Failed without blocking.
    static ReadResult Read(const std::filesystem::path& path);
    // Moves a corrupt file aside to "<path>.corrupt-<n>" (the first
    // free n from 1); returns the new path, or empty when the move failed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
    // Removes a temporary file that an interrupted Write left behind.
    static void RemoveStaleTemporary(const std::filesystem::path& path);
    // The temporary file Write uses for path.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};

} // namespace sk::platform
