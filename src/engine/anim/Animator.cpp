/*
 * Plays keyframed clips on a tree of transforms. Play or SetTrigger picks a clip and rewinds it;
 * Update then advances the clock, writes the sampled track values to their targets and calls the
 * handlers of the events passed in that step. _clip is a plain pointer into clips, so that vector
 * must not be changed while a clip plays. When a clip ends, _clip becomes null while _state and
 * _time keep their values.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/common.hpp>

#include <algorithm>

namespace sk::engine {

namespace {

glm::vec3 Sample(const std::vector<AnimationKey>& keys, float time, bool step) {
    if (keys.empty()) return glm::vec3(0.0f);
    // These two tests leave only times strictly between the first and last key, so the loop can
    // start at 1 and read keys[i - 1].
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        if (time > b.time) continue;
        const AnimationKey& a = keys[i - 1];
        if (step) return time >= b.time ? b.value : a.value;
        const float span = b.time - a.time;
        // With keys at 1 s and 3 s, time 1.5 gives t = 0.5 / 2 = 0.25, a quarter of the way from a
        // to b.
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        return glm::mix(a.value, b.value, t);
    }
    return keys.back().value;
}

}  // namespace

void Animator::BindTrigger(std::string trigger, std::string state) {
    for (Binding& b : _bindings) {
        if (b.trigger == trigger) {
            b.state = std::move(state);
            return;
        }
    }
    _bindings.push_back({std::move(trigger), std::move(state), 0});
}

void Animator::Play(const std::string& state) {
    for (const AnimationClip& clip : clips) {
        if (clip.name != state) continue;
        _clip = &clip;
        _state = clip.name;
        _time = 0.0f;
        _firstUpdate = true;
        // Update puts the component to sleep when no clip is set, so a new clip has to wake it.
        SetUpdateAsleep(false);
        return;
    }
}

void Animator::SetTrigger(const std::string& trigger) {
    for (Binding& b : _bindings) {
        if (b.trigger != trigger) continue;
        ++b.count;
        Play(b.state);
        return;
    }
}

void Animator::SetEventHandler(std::string event, std::function<void()> handler) {
    for (Handler& h : _handlers) {
        if (h.event == event) {
            h.fn = std::move(handler);
            return;
        }
    }
    _handlers.push_back({std::move(event), std::move(handler)});
}

int Animator::TriggerCount(const std::string& trigger) const {
    for (const Binding& b : _bindings)
        if (b.trigger == trigger) return b.count;
    return 0;
}

void Animator::Update() {
    if (!_clip) {
        // Nothing plays: no more updates until Play.
        SetUpdateAsleep(true);
        return;
    }
    const AnimationClip* clip = _clip;
    const float from = _time;
    const bool first = _firstUpdate;
    _firstUpdate = false;
    // Clamping to the length makes the last update sample the final pose and still reach events
    // placed exactly at the end.
    _time = std::min(clip->length, _time + (unscaledTime ? time().unscaledDeltaTime : time().deltaTime));
    Apply(*clip, _time);
    const bool ended = _time >= clip->length;
    // Handlers run after the pose is applied and may call Play. Restarting the same clip leaves
    // _clip equal to clip but sets _firstUpdate again, which keeps the restarted clip from being
    // cleared below.
    Fire(*clip, from, _time, first);
    // A handler may have started another clip; only a clip still current ends here.
    if (ended && _clip == clip && !_firstUpdate) _clip = nullptr;
}

void Animator::Apply(const AnimationClip& clip, float time) {
    for (const AnimationTrack& track : clip.tracks) {
        Transform* target = track.target ? track.target : Resolve(track.path);
        if (!target) continue;
        const bool step = track.property == AnimatedProperty::Active;
        const glm::vec3 value = Sample(track.keys, time, step);
        switch (track.property) {
        case AnimatedProperty::LocalPosition: target->SetLocalPosition(value); break;
        case AnimatedProperty::LocalEulerAngles: target->SetLocalEulerAngles(value); break;
        case AnimatedProperty::LocalScale: target->SetLocalScale(value); break;
        case AnimatedProperty::Active: target->gameObject().SetActive(value.x > 0.5f); break;
        }
    }
}

void Animator::Fire(const AnimationClip& clip, float from, float to, bool includeFrom) {
    for (const AnimationEvent& event : clip.events) {
        // The window excludes its start and includes its end, so an event at 0.2 fires in the step
        // from 0.1 to 0.2 and not again in the step from 0.2 to 0.3.
        const bool passed = (includeFrom ? event.time >= from : event.time > from) && event.time <= to;
        if (!passed) continue;
        for (const Handler& h : _handlers) {
            if (h.event == event.name && h.fn) {
                auto fn = h.fn;  // the handler may replace itself
                fn();
                break;
            }
        }
    }
}

// Takes one name per pass: "A/B" looks for A under this object, then B under A. An empty path
// yields the object itself, and a null from Find ends the walk, after which Apply skips the track.
Transform* Animator::Resolve(const std::string& path) const {
    Transform* current = &transform();
    std::size_t start = 0;
    while (current && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        current = current->Find(name.c_str());
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return current;
}

}  // namespace sk::engine
