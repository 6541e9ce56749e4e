/*
 * Keeps save values in a map by key, where saving again replaces the earlier value.
 */
#include "platform/MemorySaveFile.h"

namespace sk::platform {

void MemorySaveFile::Save(const std::string& key, const SaveValue& value) { _values[key] = value; }

// Returns a copy, so later saves or deletes do not affect it; nullopt means the key is absent.
std::optional<SaveValue> MemorySaveFile::Load(const std::string& key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool MemorySaveFile::KeyExists(const std::string& key) const { return _values.contains(key); }

void MemorySaveFile::DeleteKey(const std::string& key) { _values.erase(key); }

void MemorySaveFile::DeleteAll() { _values.clear(); }

} // namespace sk::platform
