#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace sk::engine {

class Component;

// What a change of a UI setting makes stale: the canvas's draw list only, or its layout
// (and so the draw list too).
enum class UiChange : uint8_t { Draw, Layout };

// Tells the canvas drawing owner's object (the topmost canvas above it) that kind of
// thing changed; nothing while owner is not on an object yet or has no canvas above it.
void MarkUiChanged(const Component& owner, UiChange kind);

// A public setting of a UI component that tells its canvas when it changes, so the canvas
// lays out and rebuilds its draw list only then. Reads as a const T; assigning a different
// value marks the canvas. Members are read through Value() or ->; a change of one member
// is written back whole (c = color; c.a = 0.5f; color = c).
template <class T, UiChange Kind>
class UiSetting {
public:
    UiSetting(const Component* owner, T value) : _owner(owner), _value(std::move(value)) {}
    UiSetting(const UiSetting&) = delete;
    // Copies the value only; each setting keeps its owner.
    UiSetting& operator=(const UiSetting& other) { return *this = other._value; }
    UiSetting& operator=(const T& value) {
        if (!(_value == value)) {
            _value = value;
            MarkUiChanged(*_owner, Kind);
        }
        return *this;
    }
    operator const T&() const { return _value; }
    const T& Value() const { return _value; }
    // Members of the value; for a pointer setting, of what it points to.
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>) return _value;
        else return &_value;
    }

    // Class values (vectors) compare here; numbers, enums and pointers through the conversion.
    friend bool operator==(const UiSetting& setting, const T& value)
        requires(std::is_class_v<T>)
    {
        return setting._value == value;
    }

private:
    const Component* _owner;
    T _value;
};

} // namespace sk::engine
