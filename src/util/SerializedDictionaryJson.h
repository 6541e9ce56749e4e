#pragma once

// JSON loading and storing of SerializedDictionary tables. Includes nlohmann/json:
// include it only from .cpp files.

#include <nlohmann/json.hpp>

#include <vector>

#include "util/SerializedDictionary.h"

namespace sk {

// Fills keyData and valueData from two JSON arrays and rebuilds the dictionary
// (OnAfterDeserialize). Arrays of different lengths load the pairs both have.
// Returns false, leaving the table untouched, when either is not an array or an
// element does not convert to K or V.
template <class K, class V>
bool LoadSerializedDictionary(SerializedDictionary<K, V>& table, const nlohmann::json& keys,
                              const nlohmann::json& values) {
    if (!keys.is_array() || !values.is_array()) {
        return false;
    }
    std::vector<K> keyData;
    std::vector<V> valueData;
    try {
        keyData = keys.get<std::vector<K>>();
        valueData = values.get<std::vector<V>>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    table.keyData = std::move(keyData);
    table.valueData = std::move(valueData);
    table.OnAfterDeserialize();
    return true;
}

// Same, from an object {"keyData":[...], "valueData":[...]}.
template <class K, class V>
bool LoadSerializedDictionary(SerializedDictionary<K, V>& table, const nlohmann::json& object) {
    if (!object.is_object() || !object.contains("keyData") || !object.contains("valueData")) {
        return false;
    }
    return LoadSerializedDictionary(table, object["keyData"], object["valueData"]);
}

// Rebuilds the lists (OnBeforeSerialize) and returns {"keyData":[...], "valueData":[...]}.
template <class K, class V>
nlohmann::json StoreSerializedDictionary(SerializedDictionary<K, V>& table) {
    table.OnBeforeSerialize();
    nlohmann::json object;
    object["keyData"] = table.keyData;
    object["valueData"] = table.valueData;
    return object;
}

}  // namespace sk
