/*
 * Grows a timeline through the slot a handle resolves to and hands the same handle back so calls
 * chain. Tweens and callbacks go through the manager's insert methods, which reject a sequence
 * that has started or is nested. The remaining methods forward to the Tween options and return
 * *this, which keeps the Sequence type for further building.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace sk::engine {

Sequence Sequence::Append(Tween tween) const {
    // The current length is the insert time: on a timeline of length 2, a tween spanning 3 goes in
    // at 2 and the length becomes 5.
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        _manager->Insert(*this, s->duration, tween);
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    // Every accepted insertion moves lastStart, absolute ones included, so a Join after Insert(4,
    // a) also starts at 4.
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        _manager->Insert(*this, s->lastStart, tween);
    }
    return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const {
    if (_manager != nullptr) {
        _manager->Insert(*this, time, tween);
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // The slot is edited here directly, so the checks of TweenManager::Insert are repeated. A NaN
    // length fails the comparison and adds nothing.
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr;
        s && s->kind == TweenKind::Sequence && !s->started && !s->nested && seconds > 0.0f) {
        // Must be read before the length grows: a following Join starts where the gap begins, not
        // where it ends.
        s->lastStart = s->duration;
        s->duration += seconds;
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (TweenSlot* s = _manager ? _manager->Resolve(*this) : nullptr) {
        _manager->InsertCallback(*this, s->duration, std::move(callback));
    }
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const {
    if (_manager != nullptr) {
        _manager->InsertCallback(*this, time, std::move(callback));
    }
    return *this;
}

Sequence Sequence::SetEase(Ease ease) const {
    Tween::SetEase(ease);
    return *this;
}

Sequence Sequence::SetEase(const AnimationCurve& curve) const {
    Tween::SetEase(curve);
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence Sequence::SetLoops(int count, LoopType type) const {
    Tween::SetLoops(count, type);
    return *this;
}

Sequence Sequence::SetUpdate(bool realTime) const {
    Tween::SetUpdate(realTime);
    return *this;
}

Sequence Sequence::SetTarget(const void* target) const {
    Tween::SetTarget(target);
    return *this;
}

Sequence Sequence::SetLink(const void* owner) const {
    Tween::SetLink(owner);
    return *this;
}

Sequence Sequence::OnStart(std::function<void()> callback) const {
    Tween::OnStart(std::move(callback));
    return *this;
}

Sequence Sequence::OnUpdate(std::function<void()> callback) const {
    Tween::OnUpdate(std::move(callback));
    return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence Sequence::OnKill(std::function<void()> callback) const {
    Tween::OnKill(std::move(callback));
    return *this;
}

}  // namespace sk::engine
