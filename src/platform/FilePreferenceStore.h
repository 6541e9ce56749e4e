#pragma once

#include "platform/IPreferenceStore.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/StoreFile.h"

#include <filesystem>

namespace sk::platform {

// Preference store kept in one JSON file ("preferences.json" in the user
// directory). Reads come from memory; Flush writes the file atomically when
// something changed, and the destructor flushes. A file that is not understood is
// moved aside and the store starts empty; one that cannot be read is left alone (see StoreFile).
class FilePreferenceStore : public IPreferenceStore {
public:
    // Opens (or starts) the store kept in file; the folder must exist.
    explicit FilePreferenceStore(std::filesystem::path file);
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes the file when anything changed since the last successful write.
    void Flush() override;

    // The file this store keeps.
    const std::filesystem::path& Path() const { return _file.Path(); }

private:
    void Load();

    StoreFile _file;
    MemoryPreferenceStore _values;
    bool _dirty = false;
};

} // namespace sk::platform
