#pragma once

// Internal storage of TweenManager; not for use outside src/engine/tween/.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace sk::engine {

inline constexpr std::uint32_t kNoTweenSlot = std::numeric_limits<std::uint32_t>::max();

// Reads and writes the animated value of one tween.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Captures the start value when the tween starts.
    virtual void Capture(bool relative) = 0;
    // Sets up a From() tween at once; false when the driver has no such form.
    virtual bool SetUpFrom(bool relative) = 0;
    // Writes the value at eased progress t (1 is the exact end value).
    virtual void Apply(float t) = 0;
};

enum class TweenKind : std::uint8_t { Value, Call, Sequence };
enum class TweenSlotState : std::uint8_t { Free, Alive, Dead };

// One timed item of a sequence: a nested tween (child) or a callback.
struct SequenceEntry {
    float time = 0.0f;
    std::uint32_t child = kNoTweenSlot;
    std::function<void()> callback;
    bool fired = false;
};

// A pooled tween, delayed call or sequence.
struct TweenSlot {
    std::uint32_t generation = 1;
    TweenSlotState state = TweenSlotState::Free;
    TweenKind kind = TweenKind::Value;

    bool playing = true;
    bool realTime = false;
    bool started = false;
    bool captured = false;
    bool relative = false;
    bool completing = false;
    bool completeFired = false;
    bool nested = false;

    float delay = 0.0f;
    float duration = 0.0f;
    double time = 0.0;  // since creation, delay included
    int loops = 1;      // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;

    const void* target = nullptr;
    const void* link = nullptr;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> call;  // the delayed call's function

    std::unique_ptr<TweenDriver> driver;

    // Sequence timeline.
    std::vector<SequenceEntry> entries;
    float lastStart = 0.0f;
    std::int64_t cycle = 0;
    double position = -1.0;  // last rendered timeline position; -1 before the start

    // Loops as run: endless loops count once inside a sequence.
    int EffectiveLoops() const { return loops < 0 && nested ? 1 : loops; }
    // Length on a parent's timeline: delay plus all loops.
    float Span() const { return delay + duration * static_cast<float>(loops > 0 ? loops : 1); }
};

}  // namespace sk::engine
