/*
 * Keeps preferences in one map whose values remember their kind. The typed setters all go through
 * Set, and the typed getters through Get, which picks the kind from the type of the default value.
 */
#include "platform/MemoryPreferenceStore.h"

#include <utility>

namespace sk::platform {

template <class T>
T MemoryPreferenceStore::Get(const std::string& key, const T& defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    // A value of another kind counts as missing and is not converted: after SetInt("volume", 3),
    // GetFloat("volume", 0.5f) gives 0.5.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// Replaces both value and kind, so a key holds one kind at a time.
void MemoryPreferenceStore::Set(const std::string& key, Value value) { _values[key] = std::move(value); }

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return _values.contains(key); }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { _values.erase(key); }

void MemoryPreferenceStore::DeleteAll() { _values.clear(); }

} // namespace sk::platform
