#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sk::engine {

class RoutineScheduler;

// Identifies a started routine; 0 means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// What the innermost frame of a routine is waiting for.
enum class RoutineWait : std::uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until, While, Child };

// Return type of a routine body: a coroutine that waits across frames, e.g.
//   Routine Knit() { co_await WaitForSeconds(0.2f); ... }
// A Routine does nothing until it is started (Component::StartRoutine) or awaited
// by another routine (nested: the outer one resumes when the inner one finishes).
// Destroying a Routine destroys its coroutine frame and the frames it awaits.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;                   // clock value for timed waits
        std::int64_t frame = 0;               // frame in which the wait began
        std::function<bool()> condition;      // WaitUntil / WaitWhile
        std::coroutine_handle<promise_type> child{};   // awaited inner routine
        std::coroutine_handle<promise_type> parent{};  // routine awaiting this one
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True when there is no coroutine or it has run to its end.
    bool Done() const { return !_handle || _handle.done(); }
    // The coroutine frame, still owned by this Routine.
    Handle Get() const { return _handle; }
    // Gives up ownership of the coroutine frame (used by the scheduler).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it at once up to its first wait; the awaiting
    // routine resumes in the frame step in which the inner one finishes.
    struct Awaiter;
    Awaiter operator co_await() && noexcept;

private:
    Handle _handle{};
};

struct Routine::Awaiter {
    Routine inner;
    bool await_ready() const noexcept { return inner.Done(); }
    bool await_suspend(Handle outer);
    void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

// Resumes after `seconds` of game time (follows Time::timeScale).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after `seconds` of real time (ignores the time scale).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in this frame's end-of-frame step (after LateUpdate and rendering);
// awaited from the end-of-frame step itself, in the next frame's.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine step from the next frame on in which `condition` is true.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the first routine step from the next frame on in which `condition` is false.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace sk::engine
