/*
 * Parses JSON text and reads typed values from it, keeping the first failure with its path.
 * ParseFile loads the text and passes it to ParseText; a JsonRead is then set on the resulting
 * document, and Field and ForEach derive further cursors from it. Cursors derived from one root
 * share one State, and the typed reads ask Usable() for their node, so a failure in one place
 * stops the reads that follow. The Read overloads write to out only on success.
 */
#include "util/JsonRead.h"

#include "engine/core/JsonParse.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace sk {

namespace {

// A short text of a value for error messages.
std::string Describe(const JsonRead::Json& value) {
    constexpr std::size_t maxLength = 40;
    const char* kind = value.is_boolean() ? "a boolean"
                     : value.is_number()  ? "a number"
                     : value.is_string()  ? "a text"
                     : value.is_array()   ? "an array"
                     : value.is_object()  ? "an object"
                                          : "null";
    // These are named by kind alone; only booleans, numbers and texts show their value, cut to
    // maxLength.
    if (value.is_array() || value.is_object() || value.is_null()) return kind;
    std::string text = value.dump();
    if (text.size() > maxLength) text = text.substr(0, maxLength) + "...";
    return std::string(kind) + " (" + text + ")";
}

// Follows the parser through a document to name the value where parsing stops
// ("rollerHolderDataList[2].position[1]"); only used once parsing has failed.
class ErrorPathFinder : public nlohmann::json_sax<JsonRead::Json> {
public:
    // Built by parse_error; stays empty when parsing stops outside any array or named value.
    std::string path;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        _frames.back().key = name;
        _frames.back().pending = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // The frames run from the root to the innermost open container. For {"a": [1, x the object's
    // frame gives "a" and the array's frame, with one element done, gives "[1]". An object between
    // two members adds nothing, as its last key is no longer pending.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        for (const Frame& frame : _frames) {
            if (frame.array) {
                path.push_back('[');
                path.append(std::to_string(frame.index));
                path.push_back(']');
            } else if (frame.pending) {
                if (!path.empty()) path.push_back('.');
                path.append(frame.key);
            }
        }
        return false;
    }

private:
    struct Frame {
        bool array = false;
        // Counts the finished elements, which makes it the position of the element being read.
        std::size_t index = 0;
        std::string key;
        bool pending = false; // key names a value not yet complete
    };

    // Marks a value as finished in the container around it; a value at the root has none.
    bool Value() {
        if (_frames.empty()) return true;
        if (_frames.back().array) ++_frames.back().index;
        _frames.back().pending = false;
        return true;
    }
    bool Open(bool array) {
        _frames.push_back({array, 0, {}, false});
        return true;
    }
    bool Close() {
        _frames.pop_back();
        // The closed container is itself a finished value of its parent, so the parent's index or
        // key must move on too.
        return Value();
    }

    std::vector<Frame> _frames;
};

// Runs the text through the parser a second time, with the finder receiving its events. The result
// of the parse is not needed, only the path.
std::string PathOfParseError(std::string_view text) {
    ErrorPathFinder finder;
    JsonRead::Json::sax_parse(text.begin(), text.end(), &finder);
    return finder.path;
}

std::string FormatInteger(const JsonRead::Json& value) {
    // Numbers above the signed 64-bit maximum are held as unsigned and would print as negative
    // through the other branch.
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    return std::to_string(value.get<std::int64_t>());
}

} // namespace

DataResult<JsonRead::Json> JsonRead::ParseFile(const std::filesystem::path& path) {
    const std::string file = path.generic_string();
    std::error_code ec;
    // Passing ec makes a failed file query return false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return DataError{file, "", "file not found"};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return DataError{file, "", "file cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseText(text.str(), file);
}

DataResult<JsonRead::Json> JsonRead::ParseText(std::string_view text, const std::string& file) {
    // Comes before both parses below, so text rejected for its nesting reaches neither.
    if (!engine::JsonNestingWithin(text)) return DataError{file, "", engine::JsonTooDeepMessage()};
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..." or
        // "[json.exception.out_of_range.406] number overflow parsing '1e400'".
        std::string message = e.what();
        const std::size_t at = message.find("] ");
        if (at != std::string::npos) message = message.substr(at + 2);
        return DataError{file, PathOfParseError(text), "bad JSON: " + message};
    }
}

// Creates the State that cursors derived from this one will share. The document is held by pointer
// and not copied.
JsonRead::JsonRead(const Json& document, std::string file)
    : JsonRead(&document, "", std::make_shared<State>(State{std::move(file), std::nullopt})) {}

JsonRead::JsonRead(const Json* node, std::string path, std::shared_ptr<State> state)
    : _node(node), _path(std::move(path)), _state(std::move(state)) {}

const JsonRead::Json* JsonRead::Usable() const {
    return _state->error ? nullptr : _node;
}

// Can be const because the error lives in the shared State, not in the cursor.
void JsonRead::Fail(std::string message) const {
    if (!_state->error) _state->error = DataError{_state->file, _path, std::move(message)};
}

void JsonRead::FailType(std::string_view expected) const {
    // Dereferences _node, so call this only after Usable() has returned a node.
    Fail("expected " + std::string(expected) + ", found " + Describe(*_node));
}

void JsonRead::FailIfNegative(std::initializer_list<float> values, std::string message) const {
    if (Failed()) return;
    for (float v : values) {
        if (v < 0.0f) {
            Fail(std::move(message));
            return;
        }
    }
}

bool JsonRead::ReadPositiveField(std::string_view key, float& out) const {
    const JsonRead field = Field(key);
    if (!field.Read(out)) return false;
    if (out > 0.0f) return true;
    // Failing through the field's cursor puts key in the error path. Unlike after a failed Read,
    // out already holds the rejected number.
    field.Fail("must be above 0");
    return false;
}

bool JsonRead::ReadNotNegativeField(std::string_view key, float& out) const {
    const JsonRead field = Field(key);
    if (!field.Read(out)) return false;
    if (out >= 0.0f) return true;
    field.Fail("must not be negative");
    return false;
}

bool JsonRead::Failed() const { return _state->error.has_value(); }

std::optional<DataError> JsonRead::Error() const { return _state->error; }

JsonRead JsonRead::Field(std::string_view key) const {
    std::string path = _path.empty() ? std::string(key) : _path + "." + std::string(key);
    const Json* node = Usable();
    // A cursor without a node still works: its reads return false, so calls such as
    // Field("a").Field("b").Read(x) need no checks in between.
    if (!node) return JsonRead(nullptr, std::move(path), _state);
    if (!node->is_object()) {
        FailType("an object");
        return JsonRead(nullptr, std::move(path), _state);
    }
    const auto found = node->find(key);
    if (found == node->end()) {
        // The cursor is made first so that the error names the missing member and not the object
        // around it.
        JsonRead missing(nullptr, std::move(path), _state);
        missing.Fail("missing field");
        return missing;
    }
    return JsonRead(&*found, std::move(path), _state);
}

bool JsonRead::ForEach(const std::function<void(const JsonRead& element)>& readElement) const {
    const Json* node = Usable();
    if (!node) return false;
    if (!node->is_array()) {
        FailType("an array");
        return false;
    }
    // Failed() is tested before each element, so a failure recorded by readElement ends the loop.
    // An empty array calls nothing and succeeds.
    for (std::size_t i = 0; i < node->size() && !Failed(); ++i) {
        readElement(JsonRead(&(*node)[i], _path + "[" + std::to_string(i) + "]", _state));
    }
    return !Failed();
}

bool JsonRead::Read(bool& out) const {
    const Json* node = Usable();
    if (!node) return false;
    if (!node->is_boolean()) {
        FailType("a boolean (true or false)");
        return false;
    }
    out = node->get<bool>();
    return true;
}

bool JsonRead::Read(std::int32_t& out) const {
    return ReadInRange(out, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max(), "a 32-bit whole number");
}

bool JsonRead::ReadInRange(std::int32_t& out, std::int32_t min, std::int32_t max, std::string_view what) const {
    const Json* node = Usable();
    if (!node) return false;
    // Holds for signed and unsigned numbers alike; 3.0 is stored as a float and is refused.
    if (!node->is_number_integer()) {
        FailType("a whole number");
        return false;
    }
    bool inRange = false;
    // An unsigned value above the signed maximum would wrap in the conversion:
    // 18446744073709551615 would become -1 and could pass as in range. Such values leave inRange
    // false.
    if (!node->is_number_unsigned() ||
        node->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        const auto value = node->get<std::int64_t>();
        inRange = value >= min && value <= max;
    }
    if (!inRange) {
        Fail(FormatInteger(*node) + " is not " + std::string(what) + " (" + std::to_string(min) + " to " +
             std::to_string(max) + ")");
        return false;
    }
    out = static_cast<std::int32_t>(node->get<std::int64_t>());
    return true;
}

bool JsonRead::Read(float& out) const {
    const Json* node = Usable();
    if (!node) return false;
    if (!node->is_number()) {
        FailType("a number");
        return false;
    }
    const auto value = static_cast<float>(node->get<double>());
    // A number can fit a double but not a float: 1e39 turns into infinity here.
    if (!std::isfinite(value)) {
        Fail(node->dump() + " is too large for a 32-bit float");
        return false;
    }
    out = value;
    return true;
}

bool JsonRead::Read(std::string& out) const {
    const Json* node = Usable();
    if (!node) return false;
    if (!node->is_string()) {
        FailType("a text");
        return false;
    }
    out = node->get<std::string>();
    return true;
}

template <std::size_t N, typename Vec>
bool JsonRead::ReadVector(Vec& out) const {
    const Json* node = Usable();
    if (!node) return false;
    if (!node->is_array() || node->size() != N) {
        FailType("an array of " + std::to_string(N) + " numbers");
        return false;
    }
    // Filled in place of out, so a bad element does not leave out half written.
    Vec value{};
    std::size_t i = 0;
    // The size check above keeps i below N.
    ForEach([&](const JsonRead& element) { element.Read(value[static_cast<typename Vec::length_type>(i++)]); });
    if (Failed()) return false;
    out = value;
    return true;
}

bool JsonRead::Read(glm::vec2& out) const { return ReadVector<2>(out); }

bool JsonRead::Read(glm::vec3& out) const { return ReadVector<3>(out); }

bool JsonRead::Read(glm::vec4& out) const { return ReadVector<4>(out); }

} // namespace sk
