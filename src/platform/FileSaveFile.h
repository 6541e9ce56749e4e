#pragma once

#include "platform/ISaveFile.h"
#include "platform/MemorySaveFile.h"
#include "platform/StoreFile.h"

#include <filesystem>

namespace sk::platform {

// Save file kept as one JSON file ("save.json" in the user directory), each value
// with its kind. Reads come from memory; Flush writes the file atomically when
// something changed, and the destructor flushes. A file that is not understood is
// moved aside and the save file starts empty; one that cannot be read is left alone (see StoreFile).
class FileSaveFile : public ISaveFile {
public:
    // Opens (or starts) the save file kept in file; the folder must exist.
    explicit FileSaveFile(std::filesystem::path file);
    ~FileSaveFile() override;
    FileSaveFile(const FileSaveFile&) = delete;
    FileSaveFile& operator=(const FileSaveFile&) = delete;

    void Save(const std::string& key, const SaveValue& value) override;
    std::optional<SaveValue> Load(const std::string& key) const override;
    bool KeyExists(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes the file when anything changed since the last successful write.
    void Flush() override;

    // The file this save file keeps.
    const std::filesystem::path& Path() const { return _file.Path(); }

private:
    void Read();

    StoreFile _file;
    MemorySaveFile _values;
    bool _dirty = false;
};

} // namespace sk::platform
