/*
 * Owns the tween slots and runs them: creation methods fill a slot with a driver, a delayed
 * function or a timeline, and Update moves the playing top-level slots forward. Control goes from
 * Advance to GoTo, which turns time into a loop and a progress, then to the driver or, for a
 * sequence, through RenderTimeline and RenderEntries back into GoTo for the children. Callbacks
 * may kill or create tweens, so the running code rechecks Alive with a generation saved
 * beforehand. A killed slot keeps its contents until Compact releases it at the end of an Update.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/tween/TweenSlot.h"

namespace sk::engine {

namespace {

// Float time steps rarely sum to a duration exactly; this much early counts as reached.
constexpr double kTimeEpsilon = 1e-5;
// A fixed start makes shakes repeat from run to run as long as they are created in the same order.
constexpr std::uint64_t kDefaultSeed = 0x5EED5EED5EED5EEDull;

// Counts callbacks running outside Update, so an Update from one of them cannot
// release the slot whose callback is running.
struct DepthGuard {
    // A counter rather than a flag, because a callback may kill another tween: leaving the inner
    // guard must not end the protection of the outer one.
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& _depth;
};

// Durations and times from data may be NaN (0 / 0); such values count as 0.
float NonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

// A Custom ease without curve keys falls through to Evaluate, which treats it as Linear. The
// result may lie outside [0, 1] when the ease overshoots.
float EaseOf(const TweenSlot& s, float t) {
    if (s.ease == Ease::Custom && !s.curve.Empty()) {
        return s.curve.Evaluate(std::clamp(t, 0.0f, 1.0f));
    }
    return Evaluate(s.ease, t);
}

template <class T>
T Offset(const T& base, const T& by) {
    return base + by;
}
template <>
glm::quat Offset(const glm::quat& base, const glm::quat& by) {
    // The order matters: the offset on the right turns in the frame of the base rotation.
    return base * by;
}

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    // Also extrapolates: with t = 1.1 from an overshooting ease, 0 to 10 gives 11.
    return a * (1.0f - t) + b * t;
}
template <>
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

template <class T>
class ValueDriver final : public TweenDriver {
public:
    // _input stays as the caller gave it, while _start and _end are worked out from it later, once
    // it is known whether the tween is relative or reversed.
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T input)
        : _getter(std::move(getter)), _setter(std::move(setter)), _input(input), _start(input),
          _end(input) {}

    void Capture(bool relative) override {
        _start = _getter ? _getter() : _input;
        _end = relative ? Offset(_start, _input) : _input;
    }

    // The current value becomes the end and the given one the start, and the start is written at
    // once so that the jump doesn't wait for the next update.
    bool SetUpFrom(bool relative) override {
        const T current = _getter ? _getter() : _input;
        _end = current;
        _start = relative ? Offset(current, _input) : _input;
        if (_setter) {
            _setter(_start);
        }
        return true;
    }

    void Apply(float t) override {
        if (!_setter) {
            return;
        }
        // The ends are written as stored, without a blend, so no rounding is left in the final
        // value and slerp can't return the end quaternion with its sign flipped.
        if (t == 1.0f) {
            _setter(_end);
        } else if (t == 0.0f) {
            _setter(_start);
        } else {
            _setter(Interpolate(_start, _end, t));
        }
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _input;
    T _start;
    T _end;
};

// Float(from, to): the start is fixed, not read.
class FloatDriver final : public TweenDriver {
public:
    FloatDriver(float from, float to, std::function<void(float)> onValue)
        : _from(from), _to(to), _start(from), _end(to), _onValue(std::move(onValue)) {}

    // Relative makes the second number a distance: Float(2, 3) then runs from 2 to 5, and with
    // From() from 5 to 2.
    void Capture(bool relative) override {
        _start = _from;
        _end = relative ? _from + _to : _to;
    }

    bool SetUpFrom(bool relative) override {
        _start = relative ? _from + _to : _to;
        _end = _from;
        if (_onValue) {
            _onValue(_start);
        }
        return true;
    }

    void Apply(float t) override {
        if (_onValue) {
            _onValue(t == 1.0f ? _end : (t == 0.0f ? _start : Interpolate(_start, _end, t)));
        }
    }

private:
    float _from;
    float _to;
    float _start;
    float _end;
    std::function<void(float)> _onValue;
};

class PathDriver final : public TweenDriver {
public:
    // Adds up the distance to each point so that equal progress covers equal length. The points
    // (0,0,0), (3,0,0), (3,4,0) give distances 0, 3 and 7.
    PathDriver(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
               std::vector<glm::vec3> points)
        : _getter(std::move(getter)), _setter(std::move(setter)), _points(std::move(points)) {
        _distances.reserve(_points.size());
        float total = 0.0f;
        for (std::size_t i = 0; i < _points.size(); ++i) {
            if (i > 0) {
                total += glm::length(_points[i] - _points[i - 1]);
            }
            _distances.push_back(total);
        }
    }

    float Length() const { return _distances.empty() ? 0.0f : _distances.back(); }

    void Capture(bool relative) override {
        // Without SetRelative the origin is zero and the points are absolute; with it they are
        // offsets from the value at the start.
        _origin = relative && _getter ? _getter() : glm::vec3(0.0f);
    }

    // A path has no single end value to swap with the start, so From() leaves it as it was.
    bool SetUpFrom(bool) override { return false; }

    void Apply(float t) override {
        if (!_setter || _points.empty()) {
            return;
        }
        _setter(_origin + PointAt(t));
    }

private:
    glm::vec3 PointAt(float t) const {
        // Written as a negation so that NaN also lands on the first point. Overshoot beyond 1 is
        // held at the last point.
        if (!(t > 0.0f)) {
            return _points.front();
        }
        if (t >= 1.0f) {
            return _points.back();
        }
        // With distances 0, 3 and 7, t = 0.5 gives d = 3.5: the next point is index 2, the segment
        // is 4 long and f is 0.125, so the result is (3, 0.5, 0).
        const float d = t * Length();
        // First point whose distance along the path is beyond d.
        const auto hi = std::upper_bound(_distances.begin(), _distances.end(), d);
        // Reached when the path has no length, as with a single point or points that all coincide.
        if (hi == _distances.end()) {
            return _points.back();
        }
        // At least 1, because the first distance is 0 and d is never below it, so i - 1 is a valid
        // index.
        const auto i = static_cast<std::size_t>(hi - _distances.begin());
        const float segment = _distances[i] - _distances[i - 1];
        const float f = segment > 0.0f ? (d - _distances[i - 1]) / segment : 1.0f;
        return _points[i - 1] * (1.0f - f) + _points[i] * f;
    }

    std::function<glm::vec3()> _getter;
    std::function<void(glm::vec3)> _setter;
    std::vector<glm::vec3> _points;
    std::vector<float> _distances;  // along the path up to each point
    glm::vec3 _origin{0.0f};
};

glm::vec3 ShakeCombine(const glm::vec3& start, const glm::vec3& offset) {
    return start + offset;
}
glm::quat ShakeCombine(const glm::quat& start, const glm::vec3& offsetDegrees) {
    // The offset goes on the right, so the shake turns about the axes of the start rotation.
    return start * glm::quat(glm::radians(offsetDegrees));
}

// offsets[0] and offsets.back() are zero; the value runs linearly between them.
template <class T>
class ShakeDriver final : public TweenDriver {
public:
    ShakeDriver(std::function<T()> getter, std::function<void(T)> setter,
                std::vector<glm::vec3> offsets)
        : _getter(std::move(getter)), _setter(std::move(setter)), _offsets(std::move(offsets)) {}

    // The relative flag has no effect, since the offsets are already added to whatever value is
    // read here.
    void Capture(bool) override {
        if (_getter) {
            _start = _getter();
        }
    }

    bool SetUpFrom(bool) override { return false; }

    void Apply(float t) override {
        if (!_setter) {
            return;
        }
        // Both ends write the captured value itself, so a finished shake leaves no residue.
        if (!(t > 0.0f) || t >= 1.0f || _offsets.size() < 2) {
            _setter(_start);
            return;
        }
        // With 5 offsets, t = 0.3 gives x = 1.2, a blend of 80% of offset 1 and 20% of offset 2.
        // As t is below 1 here, i + 1 stays in range.
        const float x = t * static_cast<float>(_offsets.size() - 1);
        const auto i = static_cast<std::size_t>(x);
        const float f = x - static_cast<float>(i);
        const glm::vec3 offset = _offsets[i] * (1.0f - f) + _offsets[i + 1] * f;
        _setter(ShakeCombine(_start, offset));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    std::vector<glm::vec3> _offsets;
    T _start{};
};

}  // namespace

TweenManager::TweenManager() { SetSeed(kDefaultSeed); }

// Defined here because deleting the slots needs the full TweenSlot type. OnKill callbacks are not
// run for tweens that are still alive.
TweenManager::~TweenManager() = default;

void TweenManager::SetSeed(std::uint64_t seed) { _randomState = seed; }

float TweenManager::NextRandom() {
    // SplitMix64: small, fast and the same on every platform.
    std::uint64_t z = (_randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits are kept because a float holds that many exactly; with more, the largest
    // values could round up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);  // [0, 1)
}

// ---------------------------------------------------------------------------
// Slots and handles

TweenSlot* TweenManager::Resolve(const Tween& handle) const {
    // An empty handle fails the manager test. The generation test rejects handles to an earlier
    // tween in the same slot, and since KillSlot raises the number, handles die at the kill and
    // not at the later release. Nested tweens do resolve, so callers that must not touch them
    // check that flag themselves.
    if (handle._manager != this || handle._index >= _slots.size()) {
        return nullptr;
    }
    TweenSlot* s = _slots[handle._index].get();
    return s->state == TweenSlotState::Alive && s->generation == handle._generation ? s : nullptr;
}

// Meant for use after a callback, with the generation saved before it: true only if the slot still
// holds the same tween.
bool TweenManager::Alive(std::uint32_t index, std::uint32_t generation) const {
    const TweenSlot& s = SlotAt(index);
    return s.state == TweenSlotState::Alive && s.generation == generation;
}

// Reuses a released slot if there is one. Each slot is a separate heap object, so references to it
// held further up the call stack stay valid when a callback creates tweens and _slots grows.
std::uint32_t TweenManager::Allocate() {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(std::make_unique<TweenSlot>());
        _free.reserve(_slots.size());  // Release never allocates during Update
    }
    TweenSlot& s = SlotAt(index);
    // The generation has to survive the reset, or an old handle could match the new tween.
    const std::uint32_t generation = s.generation;
    s = TweenSlot{};
    s.generation = generation;
    s.state = TweenSlotState::Alive;
    s.ease = _defaultEase;
    _active.push_back(index);
    ++_activeCount;
    return index;
}

Tween TweenManager::Handle(std::uint32_t index) { return Tween(this, index, SlotAt(index).generation); }

// The ease is a parameter because shakes and paths ask for Linear whatever the manager's default
// is.
Tween TweenManager::MakeValue(std::unique_ptr<TweenDriver> driver, float duration, Ease ease) {
    const std::uint32_t index = Allocate();
    TweenSlot& s = SlotAt(index);
    s.kind = TweenKind::Value;
    s.driver = std::move(driver);
    s.duration = NonNegative(duration);
    s.ease = ease;
    return Handle(index);
}

// ---------------------------------------------------------------------------
// Creation

template <class T>
Tween TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T endValue,
                       float duration) {
    // type_identity_t keeps the two functions out of template deduction, so lambdas can be passed
    // and T comes from endValue or is named by the caller.
    return MakeValue(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), endValue),
                     duration, _defaultEase);
}

// The template body is visible only in this source file, so To links for just the types listed
// here; a new value type needs its own line, and an Interpolate or Offset specialisation if plain
// arithmetic doesn't suit it.
template Tween TweenManager::To<float>(std::function<float()>, std::function<void(float)>, float,
                                       float);
template Tween TweenManager::To<glm::vec2>(std::function<glm::vec2()>,
                                           std::function<void(glm::vec2)>, glm::vec2, float);
template Tween TweenManager::To<glm::vec3>(std::function<glm::vec3()>,
                                           std::function<void(glm::vec3)>, glm::vec3, float);
template Tween TweenManager::To<glm::vec4>(std::function<glm::vec4()>,
                                           std::function<void(glm::vec4)>, glm::vec4, float);
template Tween TweenManager::To<glm::quat>(std::function<glm::quat()>,
                                           std::function<void(glm::quat)>, glm::quat, float);

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeValue(std::make_unique<FloatDriver>(from, to, std::move(onValue)), duration, _defaultEase);
}

engine::Sequence TweenManager::Sequence() {
    const std::uint32_t index = Allocate();
    TweenSlot& s = SlotAt(index);
    s.kind = TweenKind::Sequence;
    // Replaces the default ease set by Allocate, which would otherwise bend the timing of the
    // whole timeline.
    s.ease = Ease::Linear;
    return engine::Sequence(this, index, s.generation);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    const std::uint32_t index = Allocate();
    TweenSlot& s = SlotAt(index);
    s.kind = TweenKind::Call;
    // The wait is stored as the delay. The function runs on completion, in Finish or, inside a
    // sequence, in CompleteChild, so Kill(true) runs it early and a plain Kill drops it.
    s.delay = NonNegative(seconds);
    s.realTime = realTime;
    s.call = std::move(fn);
    return Handle(index);
}

std::vector<glm::vec3> TweenManager::ShakeOffsets(float duration, glm::vec3 strength, int vibrato,
                                                  float randomness, bool fadeOut) {
    constexpr float kMaxSteps = 10000.0f;
    const float wanted = static_cast<float>(vibrato) * duration;
    // A vibrato of 10 over 0.5 seconds gives 5 steps and 6 offsets. Two steps is the least that
    // leaves a non-zero offset between the zero ends; NaN also ends up there. The cap bounds the
    // memory used and keeps the conversion to int in range.
    const int steps = wanted > 2.0f ? static_cast<int>(std::lround(std::min(wanted, kMaxSteps))) : 2;
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<glm::vec3> offsets(static_cast<std::size_t>(steps) + 1, glm::vec3(0.0f));
    float heading = NextRandom() * 360.0f;
    for (int k = 1; k < steps; ++k) {
        // Swing to roughly the opposite side each step, off by up to `spread` degrees.
        heading += 180.0f + (NextRandom() * 2.0f - 1.0f) * spread;
        // With a spread of 90, the heading turns by 90 to 270 degrees per step and the pitch stays
        // within 45 degrees. A spread of 0 swings back and forth along one line.
        const float pitch = glm::radians((NextRandom() * 2.0f - 1.0f) * spread * 0.5f);
        const float h = glm::radians(heading);
        const glm::vec3 direction(std::cos(pitch) * std::cos(h), std::sin(pitch), std::cos(pitch) * std::sin(h));
        // With 5 steps the factors for k = 1 to 4 are 0.8, 0.6, 0.4 and 0.2. The direction has
        // unit length, so no axis swings beyond its own strength.
        const float fade = fadeOut ? static_cast<float>(steps - k) / static_cast<float>(steps) : 1.0f;
        offsets[static_cast<std::size_t>(k)] = direction * strength * fade;
    }
    return offsets;
}

Tween TweenManager::Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                          float duration, glm::vec3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    // The random numbers are drawn at creation, not at the start, so each loop repeats the same
    // shake and the order of creation decides which numbers it gets.
    auto offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut);
    return MakeValue(std::make_unique<ShakeDriver<glm::vec3>>(std::move(getter), std::move(setter),
                                                              std::move(offsets)),
                     duration, Ease::Linear);
}

Tween TweenManager::ShakeRotation(std::function<glm::vec3()> getter,
                                  std::function<void(glm::vec3)> setter, float duration,
                                  glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // The angles are shaken as plain components, offset added to start; ShakeQuaternion composes
    // rotations instead.
    return Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenManager::ShakeQuaternion(std::function<glm::quat()> getter,
                                    std::function<void(glm::quat)> setter, float duration,
                                    glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    auto offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut);
    return MakeValue(std::make_unique<ShakeDriver<glm::quat>>(std::move(getter), std::move(setter),
                                                              std::move(offsets)),
                     duration, Ease::Linear);
}

Tween TweenManager::Path(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                         std::vector<glm::vec3> points, float time, PathTiming timing) {
    auto driver = std::make_unique<PathDriver>(std::move(getter), std::move(setter), std::move(points));
    float duration = time;
    // Here time is a speed: a path of length 7 at speed 2 lasts 3.5 seconds. A speed that isn't
    // positive gives duration 0, which puts the value at the last point on the first update. The
    // length has to be read before the driver is moved away.
    if (timing == PathTiming::Speed) {
        duration = time > 0.0f ? driver->Length() / time : 0.0f;
    }
    return MakeValue(std::move(driver), duration, Ease::Linear);
}

// ---------------------------------------------------------------------------
// Sequences

bool TweenManager::Insert(const engine::Sequence& sequence, float time, const Tween& tween) {
    TweenSlot* seq = Resolve(sequence);
    TweenSlot* child = Resolve(tween);
    // A nested sequence can't grow, because its parent has already used its Span; this also rules
    // out two sequences containing each other. A child may have one parent only and must not have
    // run yet.
    if (seq == nullptr || child == nullptr || seq == child || seq->kind != TweenKind::Sequence ||
        seq->started || seq->nested || child->nested || child->started) {
        return false;
    }
    time = NonNegative(time);
    // The child stays in _active until the next Compact and is skipped by this flag. It leaves the
    // count now, which is why KillSlot doesn't subtract nested slots again.
    child->nested = true;
    --_activeCount;
    SequenceEntry entry;
    entry.time = time;
    entry.child = tween._index;
    // upper_bound puts a new entry after those with the same time, so entries that start together
    // run in the order they were added.
    const auto at = std::upper_bound(seq->entries.begin(), seq->entries.end(), time,
                                     [](float t, const SequenceEntry& e) { return t < e.time; });
    seq->entries.insert(at, std::move(entry));
    // An entry that fits inside the timeline leaves its length alone: at length 3, a span of 2
    // inserted at 0 keeps 3, while at 2 it gives 4.
    seq->duration = std::max(seq->duration, time + child->Span());
    seq->lastStart = time;
    return true;
}

bool TweenManager::InsertCallback(const engine::Sequence& sequence, float time,
                                  std::function<void()> fn) {
    TweenSlot* seq = Resolve(sequence);
    if (seq == nullptr || seq->kind != TweenKind::Sequence || seq->started || seq->nested) {
        return false;
    }
    time = NonNegative(time);
    SequenceEntry entry;
    entry.time = time;
    // The entry's child is left unset, which is how RenderEntries tells a callback from a tween.
    entry.callback = std::move(fn);
    const auto at = std::upper_bound(seq->entries.begin(), seq->entries.end(), time,
                                     [](float t, const SequenceEntry& e) { return t < e.time; });
    seq->entries.insert(at, std::move(entry));
    // A callback has no length of its own but stretches the timeline to its time, so that the
    // timeline reaches it.
    seq->duration = std::max(seq->duration, time);
    seq->lastStart = time;
    return true;
}

// ---------------------------------------------------------------------------
// Running

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // An Update from inside a callback would compact the list while the outer loop walks it and
    // clear the function being executed, so the call is dropped, along with its time step.
    if (_updating || _callbackDepth > 0) {
        return;
    }
    _updating = true;
    const std::size_t count = _active.size();  // tweens created from here on wait a frame
    // Walks by index because callbacks may append to _active and move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const TweenSlot& s = SlotAt(index);
        if (s.state != TweenSlotState::Alive || s.nested || !s.playing) {
            continue;
        }
        Advance(index, s.realTime ? unscaledDeltaTime : deltaTime);
    }
    _updating = false;
    Compact();
}

// Negative steps count as 0, so a top-level tween never runs backwards through Update.
void TweenManager::Advance(std::uint32_t index, float deltaTime) {
    TweenSlot& s = SlotAt(index);
    const std::uint32_t generation = s.generation;
    const bool reachedEnd = GoTo(index, s.time + std::max(deltaTime, 0.0f));
    if (reachedEnd && Alive(index, generation)) {
        Finish(index);
    }
}

// Runs once, when the delay has passed. The start value is captured before OnStart is called, so
// changes made by that callback don't move the start. A tween turned round by From() keeps the
// ends it already has.
void TweenManager::Startup(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    s.started = true;
    if (s.kind == TweenKind::Value && !s.captured) {
        s.captured = true;
        s.driver->Capture(s.relative);
    }
    if (s.kind == TweenKind::Sequence) {
        s.cycle = 0;
        // Any position below 0 will do: RenderEntries excludes its starting point, so from 0 a
        // callback at time 0 would never fire.
        s.position = -1.0;
        for (SequenceEntry& e : s.entries) {
            e.fired = false;
        }
    }
    if (s.onStart) {
        s.onStart();
    }
}

// Puts a tween at a time that includes its delay and writes the matching value. Returns true only
// if the end is reached and the tween is still alive; completing it is left to the caller, since
// top-level tweens are then killed but children are not. Also used to move children backwards.
bool TweenManager::GoTo(std::uint32_t index, double time) {
    TweenSlot& s = SlotAt(index);
    const std::uint32_t generation = s.generation;
    s.time = time;
    double elapsed = time - s.delay;
    if (!s.started) {
        if (elapsed + kTimeEpsilon < 0.0) {
            return false;
        }
        Startup(index);
        if (!Alive(index, generation)) {
            return false;
        }
    }
    // The tolerance lets a tween start slightly early, which would leave a tiny negative time.
    elapsed = std::max(elapsed, 0.0);

    const double duration = s.duration;
    int loops = s.EffectiveLoops();
    if (duration <= 0.0 && loops < 0) {
        loops = 1;  // an endless loop of nothing would never end
    }
    const bool reachedEnd = loops > 0 && elapsed + kTimeEpsilon >= duration * loops;
    std::int64_t cycle = 0;
    double local = duration;
    // At the end the last loop is shown as full. For duration 2 and 3 loops, dividing 6 by 2 would
    // name a fourth loop at its beginning; this gives cycle 2 with local 2.
    if (reachedEnd || duration <= 0.0) {
        cycle = loops > 0 ? loops - 1 : 0;
    } else {
        // For duration 2, an elapsed time of 3.5 gives cycle 1 and local 1.5, so progress is 0.75,
        // or 0.25 when that loop runs backwards.
        cycle = static_cast<std::int64_t>(std::floor(elapsed / duration));
        local = elapsed - static_cast<double>(cycle) * duration;
    }

    if (s.kind == TweenKind::Value) {
        float progress = reachedEnd || duration <= 0.0 ? 1.0f : static_cast<float>(local / duration);
        if (s.loopType == LoopType::Yoyo && (cycle & 1) != 0) {
            // Turned round before easing, so the way back passes through the same values as the
            // way there. An even number of loops therefore ends at the start value.
            progress = 1.0f - progress;
        }
        s.driver->Apply(EaseOf(s, progress));
    } else if (s.kind == TweenKind::Sequence) {
        if (!RenderTimeline(index, cycle, local)) {
            return false;
        }
    }
    if (!Alive(index, generation)) {
        return false;
    }
    if (s.onUpdate) {
        s.onUpdate();
        if (!Alive(index, generation)) {
            return false;
        }
    }
    return reachedEnd;
}

// Moves a timeline to a place in a given loop, first playing out the loops passed on the way so
// that a long step skips no entries. With length 2, going from 1.5 to 0.5 in the next loop renders
// 1.5 to 2, rewinds, then renders up to 0.5. Returns false if the sequence died on the way.
bool TweenManager::RenderTimeline(std::uint32_t index, std::int64_t cycle, double local) {
    TweenSlot& s = SlotAt(index);
    const std::uint32_t generation = s.generation;
    const double length = s.duration;
    const auto positionAt = [&s, length](std::int64_t c, double raw) {
        float p = length > 0.0 && raw < length ? static_cast<float>(raw / length) : 1.0f;
        if (s.loopType == LoopType::Yoyo && (c & 1) != 0) {
            p = 1.0f - p;
        }
        // The clamp keeps an overshooting ease inside the timeline, where the entries are.
        return std::clamp(static_cast<double>(EaseOf(s, p)) * length, 0.0, length);
    };

    if (cycle < s.cycle) {  // moved back by a parent timeline
        Rewind(index);
        s.cycle = cycle;
    }
    while (s.cycle < cycle) {
        const double end = positionAt(s.cycle, length);
        if (!RenderEntries(index, s.position, end)) {
            return false;
        }
        ++s.cycle;
        // Lets the callbacks fire again in the new loop.
        for (SequenceEntry& e : s.entries) {
            e.fired = false;
        }
        if (s.loopType == LoopType::Restart) {
            RewindEntries(index);
            // Rewinding calls the setters, which are the caller's code and may kill this sequence.
            if (!Alive(index, generation)) {
                return false;
            }
        } else {
            // A Yoyo loop carries on from where the last one stopped, so nothing is rewound and
            // the next render goes the other way.
            s.position = end;
        }
    }
    const double to = positionAt(cycle, local);
    if (!RenderEntries(index, s.position, to)) {
        return false;
    }
    s.position = to;
    return true;
}

// Runs the entries between two positions. Forwards, a callback fires if it lies after from and up
// to to, so one sitting on a step boundary fires in one of the two steps, not both: going 0 to 1
// and then 1 to 2, a callback at 1 fires in the first. Returns false once the sequence is dead.
bool TweenManager::RenderEntries(std::uint32_t index, double from, double to) {
    TweenSlot& s = SlotAt(index);
    const std::uint32_t generation = s.generation;
    const std::size_t count = s.entries.size();  // fixed once the sequence has started
    if (to >= from) {
        for (std::size_t i = 0; i < count; ++i) {
            SequenceEntry& e = s.entries[i];
            if (e.child == kNoTweenSlot) {
                if (!e.fired && e.time <= to && e.time > from) {
                    e.fired = true;
                    if (e.callback) {
                        e.callback();
                    }
                }
            } else {
                const TweenSlot& child = SlotAt(e.child);
                // True for children that overlap the step, including those it jumps over entirely:
                // a child from 0 to 1 in a step to 3 gets time 3, which GoTo treats as its end.
                if (e.time <= to && e.time + child.Span() >= from) {
                    if (GoTo(e.child, to - e.time) && Alive(index, generation)) {
                        CompleteChild(e.child);
                    }
                }
            }
            if (!Alive(index, generation)) {
                return false;
            }
        }
    } else {
        // Walks in reverse when going backwards, so where entries share a value the earliest one
        // has the last word.
        for (std::size_t i = count; i-- > 0;) {
            SequenceEntry& e = s.entries[i];
            if (e.child == kNoTweenSlot) {
                if (!e.fired && e.time >= to && e.time < from) {
                    e.fired = true;
                    if (e.callback) {
                        e.callback();
                    }
                }
            } else {
                const TweenSlot& child = SlotAt(e.child);
                // A child that never started has no captured start value to go back to.
                if (child.started && e.time <= from && e.time + child.Span() >= to) {
                    // Held at 0 so that a step to before the child leaves it at its beginning.
                    GoTo(e.child, std::max(0.0, to - e.time));
                }
            }
            if (!Alive(index, generation)) {
                return false;
            }
        }
    }
    return true;
}

// Completes a child without killing it, because a looping sequence needs it again. completeFired
// limits this to once until Rewind clears it, and it is set first so that the callbacks can't
// bring about a second completion.
bool TweenManager::CompleteChild(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.completeFired || s.state != TweenSlotState::Alive) {
        return false;
    }
    s.completeFired = true;
    const std::uint32_t generation = s.generation;
    if (s.call) {
        s.call();
    }
    if (Alive(index, generation) && s.onComplete) {
        s.onComplete();
    }
    return Alive(index, generation);
}

void TweenManager::RewindEntries(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    // Last first, so values shared by several entries end at the earliest start.
    for (std::size_t i = s.entries.size(); i-- > 0;) {
        SequenceEntry& e = s.entries[i];
        e.fired = false;
        if (e.child != kNoTweenSlot) {
            Rewind(e.child);
        }
    }
    // Back before 0, as in Startup, so callbacks at time 0 fire again.
    s.position = -1.0;
}

// Returns a child to its beginning but leaves it started, so the next loop reuses the captured
// start value and doesn't fire OnStart again. Nested sequences are rewound recursively.
void TweenManager::Rewind(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.kind == TweenKind::Sequence) {
        RewindEntries(index);
        s.cycle = 0;
    } else if (s.kind == TweenKind::Value && s.started) {
        s.driver->Apply(EaseOf(s, 0.0f));
    }
    s.completeFired = false;
    s.time = 0.0;
}

void TweenManager::Finish(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    const std::uint32_t generation = s.generation;
    // Set before the callbacks run, so a Kill(true) from one of them returns early in CompleteNow
    // and doesn't complete the tween again.
    s.completing = true;
    if (!s.completeFired) {
        s.completeFired = true;
        if (s.call) {
            s.call();
        }
        if (Alive(index, generation) && s.onComplete) {
            s.onComplete();
        }
    }
    if (Alive(index, generation)) {
        KillSlot(index);
    }
}

// Goes through GoTo, so a tween that is still waiting starts first, with its capture and OnStart.
// With delay 1, duration 2 and 3 loops the target time is 7.
void TweenManager::CompleteNow(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.completing) {
        return;  // already on its way to the end (a Kill(true) from its own callbacks)
    }
    const std::uint32_t generation = s.generation;
    s.completing = true;
    if (s.loops < 0) {
        s.loops = 1;  // an endless tween completes at the end of one loop
    }
    GoTo(index, static_cast<double>(s.delay) + static_cast<double>(s.duration) * s.loops);
    if (Alive(index, generation)) {
        Finish(index);
    }
}

// The state and generation change before any callback, so in OnKill the tween's own handles are
// already dead. Children die with their sequence and before its OnKill. The contents stay in place
// because one of the slot's own functions may be running right now.
void TweenManager::KillSlot(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.state != TweenSlotState::Alive) {
        return;
    }
    s.state = TweenSlotState::Dead;
    ++s.generation;
    if (!s.nested) {
        --_activeCount;
    }
    for (const SequenceEntry& e : s.entries) {
        if (e.child != kNoTweenSlot) {
            KillSlot(e.child);
        }
    }
    if (s.onKill) {
        s.onKill();
    }
}

void TweenManager::KillHandle(const Tween& handle, bool complete) {
    TweenSlot* s = Resolve(handle);
    if (s == nullptr || s->nested) {
        return;
    }
    // A kill outside Update may still run callbacks, and the guard keeps an Update called from
    // them from releasing this slot.
    const DepthGuard guard(_callbackDepth);
    if (complete) {
        CompleteNow(handle._index);
    } else {
        KillSlot(handle._index);
    }
}

// Hands a dead slot and its children back for reuse. The state check keeps an index from entering
// _free twice.
void TweenManager::Release(std::uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.state != TweenSlotState::Dead) {
        return;
    }
    s.state = TweenSlotState::Free;
    for (const SequenceEntry& e : s.entries) {
        if (e.child != kNoTweenSlot) {
            Release(e.child);
        }
    }
    // Drop what callers captured; the generation stays so old handles stay dead.
    s.entries.clear();
    s.driver.reset();
    s.onStart = nullptr;
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    s.onKill = nullptr;
    s.call = nullptr;
    _free.push_back(index);
}

// Drops finished slots from _active in place, keeping the order of the rest. Called only after the
// loop in Update, when that loop no longer relies on the indices.
void TweenManager::Compact() {
    std::size_t write = 0;
    for (const std::uint32_t index : _active) {
        const TweenSlot& s = SlotAt(index);
        if (s.state == TweenSlotState::Alive && !s.nested) {
            _active[write++] = index;
        } else if (s.state == TweenSlotState::Dead && !s.nested) {
            Release(index);
        }
        // Nested slots leave the list; their sequence runs and releases them.
    }
    _active.resize(write);
}

// ---------------------------------------------------------------------------
// Bulk operations

bool TweenManager::Matches(std::uint32_t index, const void* key, bool byLink) const {
    const TweenSlot& s = SlotAt(index);
    // A sequence matches if anything inside it does, at any depth, so killing by one child's
    // target or link ends the whole sequence.
    if ((byLink ? s.link : s.target) == key) {
        return true;
    }
    for (const SequenceEntry& e : s.entries) {
        if (e.child != kNoTweenSlot && Matches(e.child, key, byLink)) {
            return true;
        }
    }
    return false;
}

void TweenManager::KillLinked(const void* owner) {
    if (owner == nullptr) {
        return;
    }
    // Needed here because KillSlot is called directly and not through KillHandle. Nothing is
    // completed: the setters aren't called, as the owner may be going away, and only OnKill runs.
    const DepthGuard guard(_callbackDepth);
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const TweenSlot& s = SlotAt(index);
        if (s.state == TweenSlotState::Alive && !s.nested && Matches(index, owner, true)) {
            KillSlot(index);
        }
    }
}

int TweenManager::Kill(const void* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    // The count is taken first, so tweens created by the callbacks are left alone. The state is
    // checked anew for each slot because an earlier callback may have killed it.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const TweenSlot& s = SlotAt(index);
        if (s.state == TweenSlotState::Alive && !s.nested && Matches(index, target, false)) {
            // Counts top-level tweens, so a sequence adds 1 however many of its children match.
            ++killed;
            KillHandle(Handle(index), complete);
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const TweenSlot& s = SlotAt(index);
        if (s.state == TweenSlotState::Alive && !s.nested) {
            ++killed;
            KillHandle(Handle(index), complete);
        }
    }
    return killed;
}

int TweenManager::Complete(const void* target) { return Kill(target, true); }

bool TweenManager::IsTweening(const void* target) const {
    if (target == nullptr) {
        return false;
    }
    for (const std::uint32_t index : _active) {
        const TweenSlot& s = SlotAt(index);
        // Paused tweens count as well; dead ones that are still in the list don't.
        if (s.state == TweenSlotState::Alive && !s.nested && Matches(index, target, false)) {
            return true;
        }
    }
    return false;
}

// Affects the tweens that exist now, not later ones. Dead and nested slots still in the list need
// no check: Allocate resets the flag, and a sequence runs its children without reading it.
void TweenManager::PauseAll() {
    for (const std::uint32_t index : _active) {
        SlotAt(index).playing = false;
    }
}

void TweenManager::PlayAll() {
    for (const std::uint32_t index : _active) {
        SlotAt(index).playing = true;
    }
}

}  // namespace sk::engine
