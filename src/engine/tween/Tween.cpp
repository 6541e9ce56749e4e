/*
 * Implements the tween handle: each call asks the manager to resolve it to a live slot and does
 * nothing when there is none. Options write fields that the manager reads while running the slot,
 * and some are refused once the tween has started, is nested in a sequence or has its start value
 * captured. The queries work out times from the slot's clock, delay, duration and loops.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace sk::engine {


Tween Tween::SetEase(Ease ease) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        s->ease = ease;
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        // The curve is used only while the ease is Custom, so a later SetEase(Ease) switches it
        // off without clearing it.
        s->ease = Ease::Custom;
        s->curve = curve;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // A nested tween is refused because Insert has already used its Span to lay out the sequence.
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr; s && !s->started && !s->nested) {
        // NaN fails the comparison and infinity fails isfinite, so both become 0, as do negative
        // delays.
        s->delay = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    }
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr; s && !s->nested) {
        // Negative counts all become -1 for endless, and 0 becomes 1.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool realTime) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr; s && !s->nested) {
        s->realTime = realTime;
    }
    return *this;
}

Tween Tween::SetTarget(const void* target) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        s->target = target;
    }
    return *this;
}

Tween Tween::SetLink(const void* owner) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        s->link = owner;
    }
    return *this;
}

Tween Tween::From() const {
    // With a value of 5 and an end of 2, the value jumps to 2 and runs back to 5; when relative,
    // it jumps to 7. Marking it captured keeps Startup from reading the start again and undoing
    // the swap. Path and shake drivers return false and stay unchanged.
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr;
        s && s->kind == TweenKind::Value && !s->captured && s->driver->SetUpFrom(s->relative)) {
        s->captured = true;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr; s && !s->captured) {
        s->relative = relative;
    }
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        s->onStart = std::move(callback);
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        s->onUpdate = std::move(callback);
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        s->onComplete = std::move(callback);
    }
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        s->onKill = std::move(callback);
    }
    return *this;
}

void Tween::Pause() const {
    // The flag is read only for top-level tweens; a child moves whenever its sequence does.
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr; s && !s->nested) {
        s->playing = false;
    }
}

void Tween::Play() const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr; s && !s->nested) {
        s->playing = true;
    }
}

void Tween::Kill(bool complete) const {
    if (_manager != nullptr) {
        _manager->KillHandle(*this, complete);
    }
}

bool Tween::IsActive() const { return _manager != nullptr && _manager->Resolve(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr;
    return s != nullptr && s->playing;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr;
    if (s == nullptr || !s->started) {
        return 0.0f;
    }
    // The clock includes the delay. With delay 1, duration 2 and 3 loops, a clock of 6 gives 5
    // seconds in all, or 1 within the current loop.
    double elapsed = std::max(s->time - static_cast<double>(s->delay), 0.0);
    const int loops = s->EffectiveLoops();
    if (loops > 0) {
        // The last step may carry the clock past the end, so the result is capped at the full
        // length.
        elapsed = std::min(elapsed, static_cast<double>(s->duration) * loops);
    }
    if (!includeLoops && s->duration > 0.0f) {
        const double d = s->duration;
        const double local = elapsed - std::floor(elapsed / d) * d;
        // The end of the last loop reads as its full length, not 0.
        elapsed = (local == 0.0 && elapsed > 0.0) ? d : local;
    }
    return static_cast<float>(elapsed);
}

float Tween::Duration(bool includeLoops) const {
    const TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr;
    if (s == nullptr) {
        return 0.0f;
    }
    if (!includeLoops) {
        return s->duration;
    }
    const int loops = s->EffectiveLoops();
    if (loops < 0) {
        // An endless tween of zero length reports 0, since GoTo runs it as a single loop.
        return s->duration > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return s->duration * static_cast<float>(loops);
}

}  // namespace sk::engine
