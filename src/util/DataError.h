#pragma once

#include <string>
#include <utility>
#include <variant>

namespace sk {

// A problem found in an authored data file: which file, which field (a JSON path such as
// "rollerHolderDataList[3].firstColorType", empty for the whole file) and what is wrong.
struct DataError {
    std::string file;
    std::string field;
    std::string message;

    // "file: field: message", or "file: message" when no field is named.
    std::string ToString() const;

    bool operator==(const DataError&) const = default;
};

// Either a loaded value or the one error that stopped loading it.
template <typename T>
class DataResult {
public:
    // A successful result holding value.
    DataResult(T value) : _content(std::in_place_index<0>, std::move(value)) {}
    // A failed result holding error.
    DataResult(DataError error) : _content(std::in_place_index<1>, std::move(error)) {}

    // Whether loading succeeded.
    bool Ok() const { return _content.index() == 0; }
    // The loaded value; only valid when Ok().
    T& Value() { return std::get<0>(_content); }
    const T& Value() const { return std::get<0>(_content); }
    // The error; only valid when !Ok().
    const DataError& Error() const { return std::get<1>(_content); }

private:
    std::variant<T, DataError> _content;
};

} // namespace sk
