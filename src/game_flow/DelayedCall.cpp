#include "game_flow/DelayedCall.h"

#include "engine/core/Component.h"

#include <utility>

namespace sk {

namespace {

engine::Routine DelayedRoutine(float seconds, bool realTime, std::function<void()> fn) {
    if (realTime) {
        co_await engine::WaitForSecondsRealtime(seconds);
    } else {
        co_await engine::WaitForSeconds(seconds);
    }
    if (fn) fn();
}

} // namespace

engine::RoutineHandle StartDelayedCall(engine::Component& owner, float seconds, std::function<void()> fn,
                                       bool realTime) {
    return owner.StartRoutine(DelayedRoutine(seconds, realTime, std::move(fn)));
}

} // namespace sk
