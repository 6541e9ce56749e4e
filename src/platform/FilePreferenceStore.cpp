/*
 * Holds preferences in memory and mirrors them to one JSON file, sorted by type. The constructor
 * loads the file through ReadDocument, which checks and converts it; getters and setters then work
 * on _values alone. Setters and deletions set _dirty, and Flush writes the values out. Loading
 * leaves _dirty unset, so a store that was only read is not written back.
 */
#include "platform/FilePreferenceStore.h"

#include "platform/JsonNumbers.h"
#include "platform/JsonStoreFile.h"

#include <limits>
#include <optional>
#include <utility>

namespace sk::platform {
namespace {

// File layout: {"format": 1, "int": {...}, "float": {...}, "text": {...}}; a key
// lives in exactly one section, which keeps its type.
constexpr int kFormat = 1;

// Reads a parsed document into values; returns an error text when it is not a
// preferences file of this format.
std::optional<std::string> ReadDocument(const nlohmann::json& document,
                                        std::map<std::string, MemoryPreferenceStore::Value>& values) {
    if (!document.is_object()) {
        return "not a JSON object";
    }
    const auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer() || format->get<int>() != kFormat) {
        return "unknown format";
    }
    // A missing section counts as empty, but one that is not an object fails the file here, before
    // the loops below walk its items.
    for (const char* section : {"int", "float", "text"}) {
        const auto found = document.find(section);
        if (found != document.end() && !found->is_object()) {
            return std::string("section \"") + section + "\" is not an object";
        }
    }
    // The sections go into one map in the order int, float, text, so a key found in two of them
    // keeps the later value: "a" under both int and text ends up as the text.
    if (const auto ints = document.find("int"); ints != document.end()) {
        for (const auto& [key, value] : ints->items()) {
            if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
                return "\"" + key + "\" is not a 32-bit integer";
            }
            values[key] = value.get<int>();
        }
    }
    if (const auto floats = document.find("float"); floats != document.end()) {
        for (const auto& [key, value] : floats->items()) {
            const std::optional<double> number = json_numbers::Decode(value);
            if (!number) {
                return "\"" + key + "\" is not a number";
            }
            // Numbers are decoded as double and then narrowed, since the store keeps single
            // precision; 0.1 becomes the float nearest to it.
            values[key] = static_cast<float>(*number);
        }
    }
    if (const auto texts = document.find("text"); texts != document.end()) {
        for (const auto& [key, value] : texts->items()) {
            if (!value.is_string()) {
                return "\"" + key + "\" is not a text";
            }
            values[key] = value.get<std::string>();
        }
    }
    return std::nullopt;
}

} // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : _file(std::move(file), "preferences") { Load(); }

FilePreferenceStore::~FilePreferenceStore() { Flush(); }

void FilePreferenceStore::Load() {
    // The lambda's return value is the verdict: a text refuses the document, nullopt accepts it.
    LoadJsonDocument(_file, [this](const nlohmann::json& document) -> std::optional<std::string> {
        // A document that fails halfway may already have filled part of this map, so _values is
        // touched only after the whole file has passed.
        std::map<std::string, MemoryPreferenceStore::Value> values;
        if (std::optional<std::string> error = ReadDocument(document, values)) {
            return error;
        }
        for (auto& [key, value] : values) {
            _values.Set(key, std::move(value));
        }
        return std::nullopt;
    });
}

void FilePreferenceStore::Flush() {
    if (!_dirty) {
        return;
    }
    // All three sections are written even when empty. Each value goes to the section of the type
    // it holds, which is how the type survives a reload: an int 2 lands under "int", a float 2
    // under "float".
    nlohmann::json document = {{"format", kFormat},
                                {"int", nlohmann::json::object()},
                                {"float", nlohmann::json::object()},
                                {"text", nlohmann::json::object()}};
    for (const auto& [key, value] : _values.Values()) {
        if (const int* i = std::get_if<int>(&value)) {
            document["int"][key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            document["float"][key] = json_numbers::Encode(*f);
        } else {
            document["text"][key] = std::get<std::string>(value);
        }
    }
    // After a failed save _dirty stays set, and the next Flush writes the whole document again.
    if (_file.Save(json_numbers::Dump(document))) {
        _dirty = false;
    }
}

int FilePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}
float FilePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}
std::string FilePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return _values.GetString(key, defaultValue);
}
void FilePreferenceStore::SetInt(const std::string& key, int value) {
    _values.SetInt(key, value);
    _dirty = true;
}
void FilePreferenceStore::SetFloat(const std::string& key, float value) {
    _values.SetFloat(key, value);
    _dirty = true;
}
void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    _values.SetString(key, value);
    _dirty = true;
}
bool FilePreferenceStore::HasKey(const std::string& key) const { return _values.HasKey(key); }
void FilePreferenceStore::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves _dirty alone, unlike the setters and DeleteAll, which set it
    // without comparing.
    if (_values.HasKey(key)) {
        _values.DeleteKey(key);
        _dirty = true;
    }
}
void FilePreferenceStore::DeleteAll() {
    _values.DeleteAll();
    _dirty = true;
}

} // namespace sk::platform
