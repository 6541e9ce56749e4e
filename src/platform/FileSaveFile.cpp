/*
 * Keeps typed save values in memory and stores them in one JSON file, each beside the name of its
 * type. EncodeValue and DecodeValue are the two halves of that mapping and must change together.
 * The constructor reads the file; Save and the deletions change _values and set _dirty, and Flush
 * writes everything at once. Until a Flush succeeds, changes exist in memory only.
 */
#include "platform/FileSaveFile.h"

#include "platform/JsonNumbers.h"
#include "platform/JsonStoreFile.h"

#include <utility>

namespace sk::platform {
namespace {

// File layout: {"format": 1, "entries": {"key": {"type": "<kind>", "value": ...}}}.
constexpr int kFormat = 1;

// The type name is stored with the value because JSON alone would not tell a vec3 from a list of
// three numbers.
nlohmann::json EncodeValue(const SaveValue& value) {
    nlohmann::json encoded;
    switch (TypeOf(value)) {
    case SaveValueType::Int: encoded = std::get<std::int64_t>(value); break;
    case SaveValueType::Float: encoded = json_numbers::Encode(std::get<double>(value)); break;
    case SaveValueType::Text: encoded = std::get<std::string>(value); break;
    case SaveValueType::Bool: encoded = std::get<bool>(value); break;
    case SaveValueType::IntList: encoded = std::get<std::vector<std::int64_t>>(value); break;
    case SaveValueType::Vec3: {
        const glm::vec3& v = std::get<glm::vec3>(value);
        encoded = {json_numbers::Encode(v.x), json_numbers::Encode(v.y), json_numbers::Encode(v.z)};
        break;
    }
    }
    // Two inner pairs that each begin with a string make the JSON library build an object rather
    // than an array.
    return {{"type", SaveValueTypeName(TypeOf(value))}, {"value", std::move(encoded)}};
}

// Returns empty when the entry is malformed, its type name is unknown or the value does not fit
// the name; a "bool" holding 1 matches no branch and reaches the last return.
std::optional<SaveValue> DecodeValue(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string()) {
        return std::nullopt;
    }
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "int" && value->is_number_integer()) {
        // The parser holds 9223372036854775808, one past INT64_MAX, as unsigned; converting it to
        // a signed 64-bit integer would turn it negative, so it is refused.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            return std::nullopt;
        }
        return SaveValue(value->get<std::int64_t>());
    }
    if (name == "float") {
        if (const std::optional<double> number = json_numbers::Decode(*value)) {
            return SaveValue(*number);
        }
        return std::nullopt;
    }
    if (name == "text" && value->is_string()) {
        return SaveValue(value->get<std::string>());
    }
    if (name == "bool" && value->is_boolean()) {
        return SaveValue(value->get<bool>());
    }
    if (name == "intList" && value->is_array()) {
        std::vector<std::int64_t> list;
        list.reserve(value->size());
        for (const auto& item : *value) {
            // One bad item refuses the whole list; the upper limit is the same as for a single
            // int.
            if (!item.is_number_integer() ||
                (item.is_number_unsigned() && item.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
                return std::nullopt;
            }
            list.push_back(item.get<std::int64_t>());
        }
        return SaveValue(std::move(list));
    }
    // The length is tested here so that the three indexes used below exist.
    if (name == "vec3" && value->is_array() && value->size() == 3) {
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> component = json_numbers::Decode((*value)[static_cast<std::size_t>(i)]);
            if (!component) {
                return std::nullopt;
            }
            v[i] = static_cast<float>(*component);
        }
        return SaveValue(v);
    }
    return std::nullopt;
}

} // namespace

FileSaveFile::FileSaveFile(std::filesystem::path file) : _file(std::move(file), "save") { Read(); }

FileSaveFile::~FileSaveFile() { Flush(); }

void FileSaveFile::Read() {
    LoadJsonDocument(_file, [this](const nlohmann::json& document) -> std::optional<std::string> {
        if (!document.is_object() || !document.contains("format") || document["format"] != kFormat) {
            return "unknown format";
        }
        const auto entries = document.find("entries");
        if (entries == document.end() || !entries->is_object()) {
            return "no entries";
        }
        // Entries collect in a separate object that replaces _values only when all have been
        // decoded, so one bad entry refuses the file without leaving half a save in memory.
        MemorySaveFile values;
        for (const auto& [key, entry] : entries->items()) {
            std::optional<SaveValue> value = DecodeValue(entry);
            if (!value) {
                return "entry \"" + key + "\" is not a saved value";
            }
            values.Save(key, *value);
        }
        _values = std::move(values);
        return std::nullopt;
    });
}

void FileSaveFile::Flush() {
    if (!_dirty) {
        return;
    }
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : _values.Values()) {
        entries[key] = EncodeValue(value);
    }
    const nlohmann::json document = {{"format", kFormat}, {"entries", std::move(entries)}};
    // _dirty is cleared only by a successful save, so a failed one is repeated by the next Flush.
    if (_file.Save(json_numbers::Dump(document))) {
        _dirty = false;
    }
}

void FileSaveFile::Save(const std::string& key, const SaveValue& value) {
    _values.Save(key, value);
    _dirty = true;
}

std::optional<SaveValue> FileSaveFile::Load(const std::string& key) const { return _values.Load(key); }

bool FileSaveFile::KeyExists(const std::string& key) const { return _values.KeyExists(key); }

void FileSaveFile::DeleteKey(const std::string& key) {
    // An absent key changes nothing, so deleting it does not cause a write.
    if (_values.KeyExists(key)) {
        _values.DeleteKey(key);
        _dirty = true;
    }
}

void FileSaveFile::DeleteAll() {
    _values.DeleteAll();
    _dirty = true;
}

} // namespace sk::platform
