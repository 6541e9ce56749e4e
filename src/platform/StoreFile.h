#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sk::platform {

// The file behind one store in the user directory: loads it (a file that cannot
// be read or understood is moved aside with one log line) and writes it atomically.
class StoreFile {
public:
    // path: the file; what: the store's name in log lines ("preferences").
    StoreFile(std::filesystem::path path, std::string what);

    // The file's contents, or empty when there is no file or it could not be read
    // (then it has been moved aside and logged).
    std::optional<std::string> Load();
    // Moves a file whose contents are not understood aside and logs one line.
    void ReportCorrupt(const std::string& reason);
    // Writes contents atomically; logs the first failure of a series and the recovery.
    bool Save(std::string_view contents);

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::string _what;
    bool _failing = false;
};

} // namespace sk::platform
