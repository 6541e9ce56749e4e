#pragma once

#include <optional>
#include <string>
#include <utility>

namespace sk::platform {

// Why a typed read from the save file gave no value.
enum class SaveError { None, MissingKey, TypeMismatch };

// Outcome of a typed read: the value, or an error kind with a readable text.
template <class T>
class SaveResult {
public:
    // A successful read.
    static SaveResult Success(T value) { return SaveResult(std::move(value)); }
    // A failed read with its kind and text.
    static SaveResult Failure(SaveError error, std::string message) {
        return SaveResult(error, std::move(message));
    }

    // Whether a value was read.
    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }
    // The value; only valid when Ok().
    const T& Value() const { return *_value; }
    // The value, or fallback when the read failed.
    T ValueOr(T fallback) const { return _value ? *_value : std::move(fallback); }
    // The error kind (None when Ok()).
    SaveError Error() const { return _error; }
    // A readable text of the error (empty when Ok()).
    const std::string& ErrorText() const { return _errorText; }

private:
    explicit SaveResult(T value) : _value(std::move(value)) {}
    SaveResult(SaveError error, std::string message) : _error(error), _errorText(std::move(message)) {}

    std::optional<T> _value;
    SaveError _error = SaveError::None;
    std::string _errorText;
};

} // namespace sk::platform
