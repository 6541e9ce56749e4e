#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace sk::engine {

class AnimationCurve;
class TweenManager;

// How a tween with several loops runs each further loop: from the start again,
// or back and forth (every odd loop runs backwards).
enum class LoopType { Restart, Yoyo };

// A small handle (manager, slot index, generation) to a tween, delayed call or
// sequence of a TweenManager. It stays safe after the tween has died: every
// operation on a dead or empty handle does nothing and IsActive() is false.
// Options return a copy of the handle so they chain; set timing options
// (delay, loops, update mode, From, relative) before the tween starts and before
// it is added to a sequence, later changes to them are ignored.
// A handle must not outlive its manager.
class Tween {
public:
    Tween() = default;

    // Easing of the tween's progress (the manager's default when not set).
    Tween SetEase(Ease ease) const;
    // Eases the progress with an authored curve over normalised time.
    Tween SetEase(const AnimationCurve& curve) const;
    // Waits this long before starting; the delay is not part of Elapsed().
    Tween SetDelay(float seconds) const;
    // Runs count loops (-1 = forever; 0 counts as 1).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // true: advances with unscaled (real) time, ignoring the time scale.
    Tween SetUpdate(bool realTime) const;
    // Identity used by Kill(target), Complete(target) and IsTweening(target).
    Tween SetTarget(const void* target) const;
    // Owner whose destruction (TweenManager::KillLinked) kills this tween.
    Tween SetLink(const void* owner) const;
    // Turns the tween around at once: the value jumps to the given end value and
    // the tween runs from there to the value it had. Call SetRelative first when
    // wanted (then the jump is by the given value).
    Tween From() const;
    // The end value is an offset from the start value captured at start
    // (quaternions: start * end).
    Tween SetRelative(bool relative = true) const;

    // Called once when the tween starts (after its delay), before its first update.
    Tween OnStart(std::function<void()> callback) const;
    // Called after every update of the value.
    Tween OnUpdate(std::function<void()> callback) const;
    // Called once when the tween completes (naturally or by Kill(true)).
    Tween OnComplete(std::function<void()> callback) const;
    // Called once when the tween dies, whichever way (after OnComplete).
    Tween OnKill(std::function<void()> callback) const;

    // Stops advancing until Play(); values stay where they are.
    void Pause() const;
    // Resumes a paused tween.
    void Play() const;
    // Kills the tween; with complete, first jumps to the end (end value, OnComplete).
    // Tweens inside a sequence are controlled by their sequence and ignore this.
    void Kill(bool complete = false) const;

    // True until the tween has completed or been killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds run since the delay ended (all loops, or within the current loop).
    float Elapsed(bool includeLoops = true) const;
    // Length of all loops (infinite for endless loops) or of one loop, without the delay.
    float Duration(bool includeLoops = true) const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}

    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace sk::engine
