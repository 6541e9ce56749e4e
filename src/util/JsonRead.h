#pragma once

#include "util/DataError.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// A cursor over one value of a parsed JSON document, for reading authored data with clear
// errors. The first failed read is kept as a DataError naming the file and the JSON path of
// the value ("levelWallDataList[1].scale"); after that every read does nothing and returns
// false, so a reader can read a whole record and test Failed() once at the end. Cursors made
// from one another share that error.
class JsonRead {
public:
    using Json = nlohmann::ordered_json;

    // Reads and parses a file; errors name the path as given (missing file, bad JSON).
    static DataResult<Json> ParseFile(const std::filesystem::path& path);
    // Parses text that came from file; a syntax error names its line and column.
    static DataResult<Json> ParseText(std::string_view text, const std::string& file);

    // A cursor at the root of document (which must outlive it), reporting against file.
    JsonRead(const Json& document, std::string file);

    // A cursor at member key of this object; fails when this is not an object or lacks key.
    JsonRead Field(std::string_view key) const;
    // Calls readElement with a cursor at each element of this array, in order, until a read
    // fails; returns false when this is not an array or any element failed.
    bool ForEach(const std::function<void(const JsonRead& element)>& readElement) const;

    // Typed reads of this value; each fails on a wrong type or an out-of-range number.
    bool Read(bool& out) const;
    bool Read(std::int32_t& out) const;
    bool Read(float& out) const;
    bool Read(std::string& out) const;
    // A vector is an array of exactly two (three, four) numbers.
    bool Read(glm::vec2& out) const;
    bool Read(glm::vec3& out) const;
    bool Read(glm::vec4& out) const;
    // An array whose elements are read with Read(T&).
    template <typename T>
    bool Read(std::vector<T>& out) const {
        std::vector<T> values;
        const bool ok = ForEach([&values](const JsonRead& element) {
            T value{};
            if (element.Read(value)) values.push_back(std::move(value));
        });
        if (ok) out = std::move(values);
        return ok;
    }
    // A whole number from min to max; outside that, fails with "<n> is not <what> (min to max)".
    bool ReadInRange(std::int32_t& out, std::int32_t min, std::int32_t max, std::string_view what) const;

    // Shorthand for Field(key).Read(out).
    template <typename T>
    bool ReadField(std::string_view key, T& out) const {
        return Field(key).Read(out);
    }

    // Field(key).Read(out) for a number that must be above 0 ("must be above 0") or not
    // below 0 ("must not be negative").
    bool ReadPositiveField(std::string_view key, float& out) const;
    bool ReadNotNegativeField(std::string_view key, float& out) const;

    // Records a problem with this value found by a check beyond its type (first one wins).
    void Fail(std::string message) const;
    // Fails with message when any of values (read from this value's fields) is below zero;
    // nothing after an earlier failure.
    void FailIfNegative(std::initializer_list<float> values, std::string message) const;
    // Whether any read through this cursor or its relatives has failed.
    bool Failed() const;
    // The first failure, if any.
    std::optional<DataError> Error() const;
    // The JSON path of this value; empty at the root.
    const std::string& Path() const { return _path; }

private:
    struct State {
        std::string file;
        std::optional<DataError> error;
    };

    JsonRead(const Json* node, std::string path, std::shared_ptr<State> state);
    // The node when it can be read, else nullptr (after an earlier failure).
    const Json* Usable() const;
    // Fails with "expected <what>, found <the value>".
    void FailType(std::string_view expected) const;
    template <std::size_t N, typename Vec>
    bool ReadVector(Vec& out) const;

    const Json* _node;
    std::string _path;
    std::shared_ptr<State> _state;
};

} // namespace sk
