#pragma once

#include "platform/ISaveFile.h"

#include <map>

namespace sk::platform {

// Save file held in memory only: the test double, and the value model of the
// file-backed save file.
class MemorySaveFile : public ISaveFile {
public:
    void Save(const std::string& key, const SaveValue& value) override;
    std::optional<SaveValue> Load(const std::string& key) const override;
    bool KeyExists(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Counts the call; nothing to write.
    void Flush() override { ++_flushCount; }

    // Every stored value by key.
    const std::map<std::string, SaveValue>& Values() const { return _values; }
    // How often Flush has been called.
    int FlushCount() const { return _flushCount; }

private:
    std::map<std::string, SaveValue> _values;
    int _flushCount = 0;
};

} // namespace sk::platform
