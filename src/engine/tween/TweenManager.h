#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace sk::engine {

struct TweenSlot;
class TweenDriver;

// Whether Path's time argument is the duration or a speed in units per second.
enum class PathTiming { Duration, Speed };

// Runs every tween, delayed call and sequence of a scene. A plain class: the scene
// owns one, calls Update once per frame and KillLinked when a GameObject dies.
//
// Timing: a tween created now (also inside a callback during Update) first
// advances in the next Update, by that frame's delta. After its delay it starts:
// the start value is read through the getter at that moment (not at creation),
// OnStart fires, and the value is written at once for the time left in that
// frame. At completion the value is exactly the end value (with a named ease),
// OnComplete fires once in that frame and the tween dies. Killing is safe from
// any callback; a dead tween's slot is reused only after the end of an Update.
// New tweens use the default ease (OutQuad unless changed); sequences, paths and
// shakes use Linear. Update with running tweens does not allocate.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every playing tween: deltaTime (already time-scaled) for game-time
    // tweens, unscaledDeltaTime for real-time ones. Called once per frame; a call
    // from inside a tween callback does nothing.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Kills (without completing) every tween linked to owner, and every sequence
    // holding one. Called by the scene when a GameObject is destroyed.
    void KillLinked(const void* owner);

    // Tweens a value through a getter/setter pair from its value at start to
    // endValue (float, glm::vec2/3/4, glm::quat with slerp).
    template <class T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration);
    // Tweens the value behind a pointer; the pointer is also the tween's target.
    // The pointee must outlive the tween (link or kill it with its owner).
    template <class T>
    Tween To(T* value, T endValue, float duration);
    // Tweens a plain float from one value to another, handing each value to onValue.
    Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

    // A new, empty sequence.
    engine::Sequence Sequence();
    // Calls fn once after seconds of game time (or real time); 0 runs it in the next Update.
    Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime = false);

    // Shakes a vector (position, scale) around its start value: a random walk of
    // about vibrato steps per second, each up to strength per axis and turning by
    // up to randomness degrees from the opposite direction, shrinking towards the
    // end with fadeOut. Ends exactly at the start value. Deterministic per seed.
    Tween Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f,
                bool fadeOut = true);
    // Shake of Euler angles in degrees (see Shake).
    Tween ShakeRotation(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                        float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    // Shake of a rotation: the start rotation turned by Euler-angle offsets in
    // degrees (see Shake); ends exactly at the start rotation.
    Tween ShakeQuaternion(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                          float duration, glm::vec3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
    // Moves through the points in straight segments at constant speed (Linear ease
    // unless changed), starting at points[0] and ending exactly at the last point.
    // With SetRelative the points are offsets from the value at start.
    // time is the duration, or the speed with PathTiming::Speed.
    Tween Path(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
               std::vector<glm::vec3> points, float time, PathTiming timing = PathTiming::Duration);

    // Kills every tween (and sequence holding a tween) of target; with complete,
    // each first jumps to its end. Returns how many top-level tweens died.
    int Kill(const void* target, bool complete = false);
    // Kills every tween and sequence.
    int KillAll(bool complete = false);
    // Completes (end value, OnComplete) and kills every tween of target.
    int Complete(const void* target);
    // True while any tween of target (or a sequence holding one) is active.
    bool IsTweening(const void* target) const;
    // Pause or resume every tween and sequence.
    void PauseAll();
    void PlayAll();
    // Number of active top-level tweens and sequences (tweens inside a sequence not counted).
    int ActiveCount() const { return _activeCount; }

    // Ease given to tweens created from now on (OutQuad by default).
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    Ease DefaultEase() const { return _defaultEase; }
    // Seeds the random source of the shakes.
    void SetSeed(std::uint64_t seed);

private:
    friend class Tween;
    friend class engine::Sequence;

    TweenSlot* Resolve(const Tween& handle) const;
    bool Alive(std::uint32_t index, std::uint32_t generation) const;
    TweenSlot& SlotAt(std::uint32_t index) const { return *_slots[index]; }
    std::uint32_t Allocate();
    Tween Handle(std::uint32_t index);
    std::vector<glm::vec3> ShakeOffsets(float duration, glm::vec3 strength, int vibrato,
                                        float randomness, bool fadeOut);
    Tween MakeValue(std::unique_ptr<TweenDriver> driver, float duration, Ease ease);
    float NextRandom();

    void Advance(std::uint32_t index, float deltaTime);
    bool GoTo(std::uint32_t index, double time);
    void Startup(std::uint32_t index);
    bool RenderTimeline(std::uint32_t index, std::int64_t cycle, double local);
    bool RenderEntries(std::uint32_t index, double from, double to);
    bool CompleteChild(std::uint32_t index);
    void Rewind(std::uint32_t index);
    void RewindEntries(std::uint32_t index);
    void Finish(std::uint32_t index);
    void CompleteNow(std::uint32_t index);
    void KillSlot(std::uint32_t index);
    void KillHandle(const Tween& handle, bool complete);
    bool Matches(std::uint32_t index, const void* target, bool byLink) const;
    void Release(std::uint32_t index);
    void Compact();
    bool Insert(const engine::Sequence& sequence, float time, const Tween& tween);
    bool InsertCallback(const engine::Sequence& sequence, float time, std::function<void()> fn);

    std::vector<std::unique_ptr<TweenSlot>> _slots;  // stable addresses
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // top-level slots in creation order
    int _activeCount = 0;
    bool _updating = false;
    int _callbackDepth = 0;
    Ease _defaultEase = Ease::OutQuad;
    std::uint64_t _randomState = 0;
};

template <class T>
Tween TweenManager::To(T* value, T endValue, float duration) {
    return To<T>([value] { return *value; }, [value](T v) { *value = v; }, endValue, duration)
        .SetTarget(value);
}

extern template Tween TweenManager::To<float>(std::function<float()>, std::function<void(float)>,
                                              float, float);
extern template Tween TweenManager::To<glm::vec2>(std::function<glm::vec2()>,
                                                  std::function<void(glm::vec2)>, glm::vec2, float);
extern template Tween TweenManager::To<glm::vec3>(std::function<glm::vec3()>,
                                                  std::function<void(glm::vec3)>, glm::vec3, float);
extern template Tween TweenManager::To<glm::vec4>(std::function<glm::vec4()>,
                                                  std::function<void(glm::vec4)>, glm::vec4, float);
extern template Tween TweenManager::To<glm::quat>(std::function<glm::quat()>,
                                                  std::function<void(glm::quat)>, glm::quat, float);

}  // namespace sk::engine
