#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneContext.h"
#include "engine/events/EventHub.h"

namespace sk::engine {

class GameObject;
class Input;
class Physics;
class TweenManager;
class Random;
class Scene;
class Transform;
struct Time;

// Base of every behaviour attached to a GameObject.
//
// Lifecycle (driven by the scene; every hook defaults to nothing):
//   Awake      once, when the component is added (at the end of a build batch
//              when added inside one), even on an inactive object;
//   OnEnable   whenever it becomes enabled on an active object (right after Awake
//              if it is already);
//   Start      once, at the start of the first frame's update phase in which it
//              is active and enabled, before any Update of that frame;
//   Update / LateUpdate   every frame while active and enabled, after Start;
//   OnDisable  when it is disabled, its object (or a parent) is deactivated, or
//              before OnDestroy;
//   OnDestroy  once, when destroyed (with its object or alone, or with the scene); the
//              event connections made with Connect are dropped right after it.
// Across objects each step runs in the order of Rank() (lower first), then in
// the order the components were created. A component added through
// GameObject::AddComponent whose class does not override Update or LateUpdate
// is left out of that per-frame step altogether.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Start-up rank: lower runs earlier in every lifecycle step. Read once, when added.
    virtual int Rank() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The object, its transform and the scene's services.
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    Time& time() const;
    Random& random() const;
    Input& input() const;
    Physics& physics() const;
    TweenManager& tweens() const;
    // The scene's typed event hub.
    EventHub& events() const;
    // The scene's manager of type T (see SceneContext), or null when it has none.
    template <class T>
    T* Manager() const {
        return sceneContext().Get<T>();
    }
    SceneContext& sceneContext() const;

    // The component's own switch; Update and LateUpdate run only while it is set
    // and the object is active in the hierarchy.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Whether it has been added to an object yet (false while being constructed).
    bool Attached() const { return _gameObject != nullptr; }
    bool IsActiveAndEnabled() const;
    // For a component with nothing to do in Update for now (an animator playing no clip):
    // while asleep the frame passes over it without calling it. It keeps its place in the
    // order, so one woken during the updates still runs in that frame when it comes later.
    void SetUpdateAsleep(bool asleep);

    // Routines run on the scene's scheduler and belong to this component: they stop
    // when its object is deactivated or it is destroyed (disabling the component
    // alone does not stop them). Starting one on an inactive object does nothing
    // and returns an invalid handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Subscribes to event E of the scene's hub (or of `hub`) for as long as this component
    // lives: the connection is dropped when it is destroyed. Call from Awake or later, or,
    // for an event raised during a build batch's own Awake steps, from the builder.
    template <class E, class F>
    void Connect(F&& listener) {
        Connect<E>(events(), std::forward<F>(listener));
    }
    template <class E, class F>
    void Connect(EventHub& hub, F&& listener) {
        _connections.push_back(hub.Subscribe<E>(std::forward<F>(listener)));
    }
    // Drops every connection made with Connect (the scene calls it after OnDestroy).
    void DisconnectAll() { _connections.clear(); }

    // Component lookups on this component's object and its hierarchy.
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    std::vector<Connection> _connections;
    std::uint64_t _sequence = 0;   // creation order, ties ranks
    int _rank = 0;
    int _routineCount = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false;    // OnEnable called and not yet matched by OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _destroyed = false;
    bool _hasUpdate = true;        // the class overrides Update (true when unknown)
    bool _hasLateUpdate = true;    // the same for LateUpdate
    bool _updateAsleep = false;    // SetUpdateAsleep
};

}  // namespace sk::engine

#include "engine/core/GameObject.h"
