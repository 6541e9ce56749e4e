#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sk::engine {

// Which transform value a track drives (local space; rotation as Euler degrees).
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Active };

// A value at a time of a clip. For Active tracks value.x > 0.5 means active.
struct AnimationKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

// Keyframes of one property of one object: `target` when set, else the animator's object
// (empty path) or a descendant found by child names joined with '/'. Values are linear between keys and
// hold the first or last key outside them (Active steps at each key).
struct AnimationTrack {
    Transform* target = nullptr;
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys;
};

// A named event at a clip time; the animator calls its handler when playback passes it.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

// An authored state: tracks over `length` seconds and the events within them.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

// Plays authored clips on an object tree: Play(state) starts a clip from its beginning,
// SetTrigger(name) starts the state bound to that trigger. A clip runs on game time (or real
// time with unscaledTime) in Update and holds its last pose when it ends. Events fire once
// each time playback passes their time (an event at time 0 fires on the first update).
class Animator : public Component {
public:
    std::vector<AnimationClip> clips;
    // Plays on real time instead of game time (a pop that must show in slow motion).
    bool unscaledTime = false;

    // Binds a trigger name to a state (clip name); SetTrigger(trigger) then plays it.
    void BindTrigger(std::string trigger, std::string state);
    // Starts the named clip from its beginning; unknown names do nothing.
    void Play(const std::string& state);
    // Plays the state bound to trigger; an unbound trigger does nothing.
    void SetTrigger(const std::string& trigger);
    // Sets the handler of a named event (replacing an earlier one).
    void SetEventHandler(std::string event, std::function<void()> handler);

    // The clip playing or holding its last pose, or empty.
    const std::string& CurrentState() const { return _state; }
    // Seconds since the current clip started.
    float StateTime() const { return _time; }
    bool IsPlaying() const { return _clip != nullptr; }
    // How often each trigger has been set (for tools and tests).
    int TriggerCount(const std::string& trigger) const;

    void Update() override;

private:
    struct Binding {
        std::string trigger;
        std::string state;
        int count = 0;
    };
    struct Handler {
        std::string event;
        std::function<void()> fn;
    };

    void Apply(const AnimationClip& clip, float time);
    void Fire(const AnimationClip& clip, float from, float to, bool includeFrom);
    Transform* Resolve(const std::string& path) const;

    const AnimationClip* _clip = nullptr;
    std::string _state;
    float _time = 0.0f;
    bool _firstUpdate = false;
    std::vector<Binding> _bindings;
    std::vector<Handler> _handlers;
};

}  // namespace sk::engine
