#pragma once

#include "engine/events/CallbackList.h"

#include <array>
#include <cstddef>
#include <functional>
#include <new>

namespace sk {

// Removes every listener of list.
template <class... Args>
void ResetCallbackList(engine::CallbackList<Args...>& list) {
    list.Clear();
}

// A callback list whose listeners run by phase, then in the order they were added within a
// phase. Phase is an enumeration whose values run from 0 to PhaseCount - 1; the phase a
// listener joins is part of the code that adds it, so the order never depends on which
// component happened to be created first.
template <class Phase, std::size_t PhaseCount, class... Args>
class PhasedCallbackList {
public:
    PhasedCallbackList() = default;
    PhasedCallbackList(const PhasedCallbackList&) = delete;
    PhasedCallbackList& operator=(const PhasedCallbackList&) = delete;

    // Adds a listener at the end of its phase; returns its id for Remove (0 for an empty one).
    engine::ListenerId Add(std::function<void(Args...)> callback, Phase phase) {
        return Encode(List(phase).Add(std::move(callback)), phase);
    }
    // Adds a member listener: object->method(args...).
    template <class T>
    engine::ListenerId Add(T* object, void (T::*method)(Args...), Phase phase) {
        return Encode(List(phase).Add(object, method), phase);
    }

    // Removes the listener with this id; false when there is none.
    bool Remove(engine::ListenerId id) {
        if (id == 0) return false;
        return _phases[(id - 1) % PhaseCount].Remove((id - 1) / PhaseCount + 1);
    }
    // Removes the first listener added as object->method, in whichever phase; false when none.
    template <class T>
    bool Remove(T* object, void (T::*method)(Args...)) {
        for (auto& list : _phases)
            if (list.Remove(object, method)) return true;
        return false;
    }

    // Calls every listener present when each phase starts: phase 0 first, then phase 1, ...
    void Raise(Args... args) {
        for (auto& list : _phases) list.Raise(args...);
    }

    // Removes every listener; only outside a raise.
    void Clear() {
        for (auto& list : _phases) ResetCallbackList(list);
    }
    // Number of listeners in all phases.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& list : _phases) count += list.Count();
        return count;
    }

private:
    engine::CallbackList<Args...>& List(Phase phase) { return _phases[static_cast<std::size_t>(phase)]; }
    static engine::ListenerId Encode(engine::ListenerId local, Phase phase) {
        if (local == 0) return 0;
        return (local - 1) * PhaseCount + static_cast<std::size_t>(phase) + 1;
    }

    std::array<engine::CallbackList<Args...>, PhaseCount> _phases;
};

} // namespace sk
