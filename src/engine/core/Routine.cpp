/*
 * Implements the suspending side of routines: each awaitable writes into the coroutine's promise
 * what it waits for, and RoutineScheduler later reads that to decide when to resume. Nested
 * routines are linked through child and parent, with the inner frame owned by the awaiter inside
 * the outer one.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace sk::engine {

// An exception that escapes a routine body ends the process.
void Routine::promise_type::unhandled_exception() noexcept { std::terminate(); }

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::Awaiter::await_suspend(Handle outer) {
    Handle inner = this->inner.Get();
    auto& innerPromise = inner.promise();
    // Handed down before the first resume, because the inner routine's own waits read the clock
    // through it.
    innerPromise.scheduler = outer.promise().scheduler;
    innerPromise.parent = outer;
    inner.resume();
    if (inner.done()) return false;  // finished at once: the outer routine goes on
    outer.promise().wait = RoutineWait::Child;
    outer.promise().child = inner;
    return true;
}

namespace {

void Suspend(Routine::Handle h, RoutineWait wait, double until) {
    auto& p = h.promise();
    p.wait = wait;
    p.until = until;
    const RoutineScheduler* scheduler = p.scheduler;
    // IsReady compares against this frame, so a wait that is met at once still lasts until the
    // next frame, except for EndOfFrame.
    p.frame = scheduler ? scheduler->GetTime().frameCount : 0;
    p.condition = nullptr;
}

double Clock(Routine::Handle h, bool realtime) {
    const RoutineScheduler* scheduler = h.promise().scheduler;
    if (!scheduler) return 0.0;
    return realtime ? scheduler->GetTime().unscaledTime : scheduler->GetTime().time;
}

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Seconds, Clock(h, false) + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::SecondsRealtime, Clock(h, true) + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, RoutineWait::NextFrame, 0.0); }

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::EndOfFrame, 0.0);
    // Awaited from the end-of-frame step: wait for the next frame's.
    const RoutineScheduler* scheduler = h.promise().scheduler;
    // Awaited in the end step of frame 7, this stores 8, so the same step cannot resume it again.
    if (scheduler && scheduler->InEndOfFrame()) h.promise().frame += 1;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Until, 0.0);
    // Set after Suspend, which clears the condition.
    h.promise().condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::While, 0.0);
    h.promise().condition = std::move(condition);
}

}  // namespace sk::engine
