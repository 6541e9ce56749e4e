#pragma once

#include "engine/core/Routine.h"

#include <functional>

namespace sk::engine {
class Component;
}

namespace sk {

// Calls fn once after `seconds` of game time (or real time, ignoring the time scale), never
// before the owner's next routine step, even for 0. Runs as a routine of owner: it stops with
// the owner's object, and StopRoutine on the handle cancels it without calling fn.
engine::RoutineHandle StartDelayedCall(engine::Component& owner, float seconds, std::function<void()> fn,
                                       bool realTime = false);

} // namespace sk
