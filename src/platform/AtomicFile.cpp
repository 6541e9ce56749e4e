/*
 * Replaces, reads and sets aside whole files through POSIX calls. A write goes to a temporary
 * neighbour first, and the target's name is switched to it only once its data has been synced, so
 * readers of the target do not meet half-written contents. Two writers of the same path would
 * share one temporary file, so their calls must not overlap.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sk::platform {
namespace {

std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// A write may take only part of the data: if 4 of 10 bytes go through, the loop drops those 4 and
// offers the other 6. A call broken off by a signal is tried again.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Syncing a file does not cover its name, which belongs to the folder, so a rename needs this too.
// A bare file name has an empty parent path, which stands for the current folder.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// Appends to the full name, so save.json gives save.json.tmp in the same folder; rename needs both
// names on one file system.
std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    const std::filesystem::path temporary = TemporaryPath(path);
    const auto fail = [&](const char* what, const std::filesystem::path& subject) {
        if (error) {
            *error = ErrnoText(what, subject);
        }
        ::unlink(temporary.c_str());
        return false;
    };

    // A leftover from an interrupted write is emptied and reused. A newly made file is open to its
    // owner only, and keeps that mode after the rename.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return fail("cannot create", temporary);
    }
    if (!WriteAll(fd, contents)) {
        ::close(fd);
        return fail("cannot write", temporary);
    }
    // Must come before the rename, or a power loss could leave the target's name on data that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot sync", temporary);
    }
    if (::close(fd) != 0) {
        return fail("cannot close", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("cannot replace", path);
    }
    if (!SyncFolder(path.parent_path())) {
        // The new contents are in place; only the folder entry may not be on disk yet.
        if (error) {
            *error = ErrnoText("cannot sync folder of", path);
        }
        return false;
    }
    return true;
}

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path) {
    ReadResult result;
    // O_NONBLOCK keeps a FIFO from blocking the open; the type is checked before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.status = ReadStatus::Missing;
        } else {
            result.status = ReadStatus::Failed;
            result.error = ErrnoText("cannot open", path);
        }
        return result;
    }
    struct stat info {};
    // Checks the open descriptor rather than the path, so the file tested is the one read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::Failed;
        result.error = path.string() + " is not a regular file";
        ::close(fd);
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = ReadStatus::Failed;
            result.error = ErrnoText("cannot read", path);
            result.contents.clear();
            ::close(fd);
            return result;
        }
        if (count == 0) {
            break;
        }
        result.contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& path) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // The link itself is looked at, not its target, so a dangling link also counts as taken
        // and is not replaced by the rename.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
            continue;
        }
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            return std::nullopt;
        }
        // The move has already happened, so a failed sync does not change the result.
        SyncFolder(path.parent_path());
        return aside;
    }
    return std::nullopt;
}

void AtomicFile::RemoveStaleTemporary(const std::filesystem::path& path) { ::unlink(TemporaryPath(path).c_str()); }

} // namespace sk::platform
