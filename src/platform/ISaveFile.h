#pragma once

#include "platform/SaveResult.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sk::platform {

// The kinds of value a save file keeps; each reads back with its own kind.
using SaveValue = std::variant<std::int64_t, double, std::string, bool, std::vector<std::int64_t>, glm::vec3>;

// Kind of a SaveValue, in the order of its alternatives.
enum class SaveValueType { Int, Float, Text, Bool, IntList, Vec3 };

// The kind held by a value.
inline SaveValueType TypeOf(const SaveValue& value) { return static_cast<SaveValueType>(value.index()); }
// Lowercase name of a kind ("int", "float", "text", "bool", "intList", "vec3").
const char* SaveValueTypeName(SaveValueType type);

// Key-value save file for component data: named values of several kinds in one
// default file. Writes are visible at once and reach disk by Flush (end of frame)
// or at destruction at the latest.
class ISaveFile {
public:
    virtual ~ISaveFile() = default;

    // Stores value under key, replacing any value of any kind.
    virtual void Save(const std::string& key, const SaveValue& value) = 0;
    // The value under key, or empty when the key is missing.
    virtual std::optional<SaveValue> Load(const std::string& key) const = 0;
    // Whether a value is stored under key.
    virtual bool KeyExists(const std::string& key) const = 0;
    // Removes the value under key, if any.
    virtual void DeleteKey(const std::string& key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;
    // Makes every write so far durable; called at the end of a frame and at exit.
    virtual void Flush() = 0;

    // Typed reads: the value under key when it has that kind; a MissingKey or
    // TypeMismatch error otherwise (never a conversion between kinds).
    SaveResult<std::int64_t> LoadInt(const std::string& key) const { return LoadAs<std::int64_t>(key); }
    SaveResult<double> LoadFloat(const std::string& key) const { return LoadAs<double>(key); }
    SaveResult<std::string> LoadText(const std::string& key) const { return LoadAs<std::string>(key); }
    SaveResult<bool> LoadBool(const std::string& key) const { return LoadAs<bool>(key); }
    SaveResult<std::vector<std::int64_t>> LoadIntList(const std::string& key) const {
        return LoadAs<std::vector<std::int64_t>>(key);
    }
    SaveResult<glm::vec3> LoadVec3(const std::string& key) const { return LoadAs<glm::vec3>(key); }

    // Typed read for any alternative T of SaveValue (as the named reads above).
    template <class T>
    SaveResult<T> LoadAs(const std::string& key) const {
        std::optional<SaveValue> stored = Load(key);
        if (!stored) {
            return SaveResult<T>::Failure(SaveError::MissingKey, "no value is saved under \"" + key + "\"");
        }
        if (const T* value = std::get_if<T>(&*stored)) {
            return SaveResult<T>::Success(*value);
        }
        const auto wanted = static_cast<SaveValueType>(SaveValue(std::in_place_type<T>).index());
        return SaveResult<T>::Failure(SaveError::TypeMismatch,
                                      "\"" + key + "\" holds " + SaveValueTypeName(TypeOf(*stored)) +
                                          ", not " + SaveValueTypeName(wanted));
    }
};

} // namespace sk::platform
