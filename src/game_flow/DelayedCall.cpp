/*
 * Hands fn to the owner's tween manager and returns the linked tween, through which callers can
 * cancel it.
 */
#include "game_flow/DelayedCall.h"

#include "engine/core/Component.h"
#include "engine/tween/TweenManager.h"

#include <utility>

namespace sk {

engine::Tween StartDelayedCall(engine::Component& owner, float seconds, std::function<void()> fn, bool realTime) {
    return owner.tweens().DelayedCall(seconds, std::move(fn), realTime).SetLink(&owner.gameObject());
}

} // namespace sk
