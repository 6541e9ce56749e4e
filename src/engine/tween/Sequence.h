#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace sk::engine {

// Handle to a sequence: a timeline of tweens and callbacks that runs as one tween.
// Build it before it starts (the first update after creation); additions to a
// started sequence are ignored. Tweens added to a sequence are run by it: their
// start values are captured when the timeline first reaches them, their own
// delay offsets them within their place, endless loops count as one loop, and
// their OnStart/OnUpdate/OnComplete fire as the timeline runs them. Callbacks fire
// once per loop when the timeline passes their time. A sequence's default ease is
// Linear; SetEase remaps the whole timeline (values above 1 are clamped to its end).
class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds a tween at the end of the timeline.
    Sequence Append(Tween tween) const;
    // Adds a tween at the start time of the last added tween, interval or callback.
    Sequence Join(Tween tween) const;
    // Adds a tween at an absolute time of the timeline.
    Sequence Insert(float time, Tween tween) const;
    // Adds an empty stretch at the end of the timeline.
    Sequence AppendInterval(float seconds) const;
    // Adds a callback at the end of the timeline.
    Sequence AppendCallback(std::function<void()> callback) const;
    // Adds a callback at an absolute time of the timeline.
    Sequence InsertCallback(float time, std::function<void()> callback) const;

    // Tween options, returning the sequence handle so building chains on.
    Sequence SetEase(Ease ease) const;
    Sequence SetEase(const AnimationCurve& curve) const;
    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int count, LoopType type = LoopType::Restart) const;
    Sequence SetUpdate(bool realTime) const;
    Sequence SetTarget(const void* target) const;
    Sequence SetLink(const void* owner) const;
    Sequence OnStart(std::function<void()> callback) const;
    Sequence OnUpdate(std::function<void()> callback) const;
    Sequence OnComplete(std::function<void()> callback) const;
    Sequence OnKill(std::function<void()> callback) const;

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : Tween(manager, index, generation) {}
};

}  // namespace sk::engine
