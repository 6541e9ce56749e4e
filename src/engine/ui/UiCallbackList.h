#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sk::engine {

// Ordered listeners of a UI event (a button's onClick, a slider's onValueChanged),
// called synchronously in the order added. A listener added during a raise is first
// called by the next raise; one removed during a raise is not called after that.
template <class... Args>
class UiCallbackList {
public:
    using Id = std::uint64_t;

    // Adds a listener at the end; returns its id for Remove (0 for an empty function).
    Id Add(std::function<void(Args...)> callback) {
        if (!callback) return 0;
        _listeners.push_back({++_nextId, std::move(callback)});
        return _nextId;
    }
    // Removes a listener; false when the id is unknown.
    bool Remove(Id id) {
        for (auto& l : _listeners) {
            if (l.id == id && l.callback) {
                l.callback = nullptr;
                if (_raising == 0) Compact();
                return true;
            }
        }
        return false;
    }
    // Calls every listener present when the raise starts.
    void Raise(Args... args) {
        const std::size_t count = _listeners.size();
        ++_raising;
        for (std::size_t i = 0; i < count; ++i) {
            if (_listeners[i].callback) {
                auto callback = _listeners[i].callback;  // survives removal inside the call
                callback(args...);
            }
        }
        if (--_raising == 0) Compact();
    }
    // Removes every listener.
    void Clear() {
        for (auto& l : _listeners) l.callback = nullptr;
        if (_raising == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& l : _listeners) n += l.callback ? 1 : 0;
        return n;
    }

private:
    struct Listener {
        Id id;
        std::function<void(Args...)> callback;
    };
    void Compact() { std::erase_if(_listeners, [](const Listener& l) { return !l.callback; }); }

    std::vector<Listener> _listeners;
    Id _nextId = 0;
    int _raising = 0;
};

} // namespace sk::engine
