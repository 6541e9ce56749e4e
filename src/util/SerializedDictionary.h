#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sk {

// A hash dictionary that authored data stores as two lists side by side: keyData
// and valueData, index for index. Loading fills the lists and then calls
// OnAfterDeserialize, which rebuilds the dictionary; storing calls
// OnBeforeSerialize, which rebuilds the lists. Concrete tables derive from it and
// fix K and V (the constructor is for them).
template <class K, class V>
class SerializedDictionary : public std::unordered_map<K, V> {
public:
    // The keys as stored.
    std::vector<K> keyData;
    // The values as stored, index for index with keyData.
    std::vector<V> valueData;

    // After loading: empties the dictionary and sets keyData[i] -> valueData[i] for
    // every index both lists have. A later duplicate key overwrites an earlier one;
    // the surplus of the longer list is ignored.
    void OnAfterDeserialize() {
        this->clear();
        const std::size_t count = keyData.size() < valueData.size() ? keyData.size() : valueData.size();
        for (std::size_t i = 0; i < count; ++i) {
            this->insert_or_assign(keyData[i], valueData[i]);
        }
    }

    // Before storing: rebuilds both lists from the dictionary. Order: keys that are
    // in keyData already come first, in their stored order (each once); keys new
    // since then follow in the dictionary's own enumeration order. A table that is
    // loaded and stored again therefore keeps its authored order.
    void OnBeforeSerialize() {
        std::vector<K> keys;
        std::vector<V> values;
        keys.reserve(this->size());
        values.reserve(this->size());
        std::unordered_set<K> written;
        for (const K& key : keyData) {
            const auto it = this->find(key);
            if (it != this->end() && written.insert(key).second) {
                keys.push_back(it->first);
                values.push_back(it->second);
            }
        }
        for (const auto& [key, value] : *this) {
            if (!written.contains(key)) {
                keys.push_back(key);
                values.push_back(value);
            }
        }
        keyData = std::move(keys);
        valueData = std::move(values);
    }

protected:
    SerializedDictionary() = default;
};

}  // namespace sk
