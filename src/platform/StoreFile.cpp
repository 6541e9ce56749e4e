/*
 * Loads and saves one store's file while remembering which contents are known to be on disk. Load
 * and Save both set that memory, which lets Save skip a write that would change nothing. Any event
 * that makes the disk contents uncertain clears it.
 */
#include "platform/StoreFile.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <utility>

namespace sk::platform {

StoreFile::StoreFile(std::filesystem::path path, std::string what) : _path(std::move(path)), _what(std::move(what)) {}

std::optional<std::string> StoreFile::Load() {
    AtomicFile::RemoveStaleTemporary(_path);
    AtomicFile::ReadResult read = AtomicFile::Read(_path);
    switch (read.status) {
    case AtomicFile::ReadStatus::Missing: return std::nullopt;
    case AtomicFile::ReadStatus::Failed:
        // Nothing clears this flag again, so Save refuses for the rest of this object's life.
        _kept = true;
        Log::Error(_what + " file cannot be read (" + read.error + "); it is left as it is and the game " +
                   "plays on with defaults without saving " + _what);
        return std::nullopt;
    case AtomicFile::ReadStatus::Ok: break;
    }
    // The copy has to come before the move below, which gives the string away.
    _onDisk = read.contents;
    return std::move(read.contents);
}

void StoreFile::ReportCorrupt(const std::string& reason) {
    // Without this, saving the same bytes again would be skipped although the file has been moved
    // away.
    _onDisk.reset();
    const std::optional<std::filesystem::path> aside = AtomicFile::MoveAside(_path);
    const std::string kept = aside ? "moved to " + aside->string() : "could not be moved aside";
    Log::Error(_what + " file " + _path.string() + " is corrupt (" + reason + "); it was " + kept +
               " and the game starts with defaults");
}

bool StoreFile::Save(std::string_view contents) {
    if (_kept) {
        return false;
    }
    if (_onDisk && *_onDisk == contents) {
        return true;
    }
    std::string error;
    ++_writes;
    if (!AtomicFile::Write(_path, contents, &error)) {
        // After a failed write the file's contents are unknown, so a repeat with the same contents
        // must try again.
        _onDisk.reset();
        if (!_failing) {
            Log::Error("cannot save " + _what + ": " + error);
        }
        _failing = true;
        return false;
    }
    if (_failing) {
        Log::Info(_what + " saved again to " + _path.string());
    }
    _failing = false;
    _onDisk = std::string(contents);
    return true;
}

} // namespace sk::platform
