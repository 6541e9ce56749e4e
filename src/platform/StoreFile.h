#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sk::platform {

// The file behind one store in the user directory: loads it and writes it atomically.
// A file that was read but is not understood is moved aside with one log line. A file
// that exists but cannot be opened or read (no permission, not a regular file) is left
// untouched: one log line, the store plays on with defaults and never writes over it.
class StoreFile {
public:
    // path: the file; what: the store's name in log lines ("preferences").
    StoreFile(std::filesystem::path path, std::string what);

    // The file's contents, or empty when there is no file or it could not be read
    // (then it has been logged and is kept from being written).
    std::optional<std::string> Load();
    // Moves a file whose contents are not understood aside and logs one line.
    void ReportCorrupt(const std::string& reason);
    // Writes contents atomically; logs the first failure of a series and the recovery.
    // Contents equal to what this store last read or wrote are not written again.
    // Refuses (returns false, no log) while the file is kept because it could not be read.
    bool Save(std::string_view contents);
    // Whether Load found a file it could not read, which Save therefore leaves alone.
    bool Kept() const { return _kept; }
    // How many times Save has written the file.
    int Writes() const { return _writes; }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::string _what;
    bool _failing = false;
    bool _kept = false;
    int _writes = 0;
    std::optional<std::string> _onDisk;   // contents last read or written, while known
};

} // namespace sk::platform
