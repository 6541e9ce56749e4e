#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace sk::engine {
class Component;
}

namespace sk {

// A delayed call of the scene's tween manager, linked to the owner's object: fn runs once
// after `seconds` of game time (or real time, ignoring the time scale), never before the
// next frame's tween step, even for 0. It dies with the owner's object; Kill() on the
// handle cancels it without calling fn.
engine::Tween StartDelayedCall(engine::Component& owner, float seconds, std::function<void()> fn,
                               bool realTime = false);

} // namespace sk
