#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace sk::engine {

// Identifies one listener of a CallbackList; 0 is never given out.
using ListenerId = std::uint64_t;

// An ordered list of listeners raised synchronously, in the order they were added.
// During a raise: a listener added is first called by the next raise; a listener
// removed before its turn is not called; raising again from a listener is safe
// (the inner raise runs fully first). Raise does not allocate once the list is built.
template <class... Args>
class CallbackList {
public:
    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Adds a listener at the end; returns its id for Remove.
    ListenerId Add(std::function<void(Args...)> callback) {
        return Push(std::move(callback), nullptr, MethodKey{});
    }

    // Adds a member listener: object->method(args...). The object must outlive it
    // (remove it when the object is destroyed).
    template <class T>
    ListenerId Add(T* object, void (T::*method)(Args...)) {
        return Push([object, method](Args... args) { (object->*method)(args...); }, object,
                    KeyOf(method));
    }
    template <class T>
    ListenerId Add(const T* object, void (T::*method)(Args...) const) {
        return Push([object, method](Args... args) { (object->*method)(args...); }, object,
                    KeyOf(method));
    }

    // Removes the listener with this id; false when there is none.
    bool Remove(ListenerId id) {
        for (auto& l : _listeners) {
            if (!l->removed && l->id == id) {
                Drop(*l);
                return true;
            }
        }
        return false;
    }

    // Removes the first listener added as object->method; false when there is none.
    template <class T>
    bool Remove(T* object, void (T::*method)(Args...)) {
        return RemoveMember(object, KeyOf(method));
    }
    template <class T>
    bool Remove(const T* object, void (T::*method)(Args...) const) {
        return RemoveMember(object, KeyOf(method));
    }

    // Calls the listeners present when the raise starts, in the order they were added.
    void Raise(Args... args) {
        const std::size_t count = _listeners.size();
        ++_raising;
        for (std::size_t i = 0; i < count; ++i) {
            Listener& l = *_listeners[i];  // stable: listeners are held by pointer
            if (!l.removed) {
                l.callback(args...);
            }
        }
        if (--_raising == 0 && _removedCount > 0) {
            Compact();
        }
    }

    // Removes every listener.
    void Clear() {
        for (auto& l : _listeners) {
            if (!l->removed) {
                l->removed = true;
                ++_removedCount;
            }
        }
        if (_raising == 0) {
            Compact();
        }
    }

    // Number of listeners (removed ones not counted).
    std::size_t Count() const { return _listeners.size() - _removedCount; }

private:
    // A member-function pointer's bytes plus its class, for comparison only.
    struct MethodKey {
        const void* type = nullptr;
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const {
            return type == o.type && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
        }
    };

    struct Listener {
        ListenerId id = 0;
        std::function<void(Args...)> callback;
        const void* object = nullptr;
        MethodKey method;
        bool removed = false;
    };

    template <class T>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "unexpected member pointer size");
        MethodKey key;
        key.type = TypeTag<M>();
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    ListenerId Push(std::function<void(Args...)> callback, const void* object, MethodKey method) {
        if (!callback) {
            return 0;
        }
        auto l = std::make_unique<Listener>();
        l->id = ++_nextId;
        l->callback = std::move(callback);
        l->object = object;
        l->method = method;
        _listeners.push_back(std::move(l));
        return _nextId;
    }

    bool RemoveMember(const void* object, const MethodKey& method) {
        for (auto& l : _listeners) {
            if (!l->removed && l->object == object && l->object != nullptr && l->method == method) {
                Drop(*l);
                return true;
            }
        }
        return false;
    }

    // Marks a listener removed; it leaves the list once no raise is running, so a
    // listener removing itself keeps running safely.
    void Drop(Listener& l) {
        l.removed = true;
        ++_removedCount;
        if (_raising == 0) {
            Compact();
        }
    }

    void Compact() {
        std::erase_if(_listeners, [](const std::unique_ptr<Listener>& l) { return l->removed; });
        _removedCount = 0;
    }

    std::vector<std::unique_ptr<Listener>> _listeners;
    std::size_t _removedCount = 0;
    int _raising = 0;
    ListenerId _nextId = 0;
};

}  // namespace sk::engine
