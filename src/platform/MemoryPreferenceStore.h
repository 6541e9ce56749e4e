#pragma once

#include "platform/IPreferenceStore.h"

#include <map>
#include <string>
#include <variant>

namespace sk::platform {

// Preference store held in memory only: the test double, and the value model of
// the file-backed store.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Counts the call; nothing to write.
    void Flush() override { ++_flushCount; }

    // Every stored value by key (for the file store and for tests).
    const std::map<std::string, Value>& Values() const { return _values; }
    // Stores a value of any kind under key.
    void Set(const std::string& key, Value value);
    // How often Flush has been called.
    int FlushCount() const { return _flushCount; }

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;

    std::map<std::string, Value> _values;
    int _flushCount = 0;
};

} // namespace sk::platform
