#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/SceneContext.h"
#include "engine/events/EventHub.h"

namespace sk::engine {

class Physics;
class RenderRegistry;
class TweenManager;

// Owns the objects of one scene and the services its components use (time,
// random numbers, input, physics queries, routines), and runs frames.
//
// One frame (Step):
//   1. Time advances (deltaTime = dt * timeScale, unscaledDeltaTime = dt).
//   2. Start of every component not yet started that is active and enabled, by rank.
//   3. Update of every started, active and enabled component, by rank.
//   4. Routines waiting on time, the next frame or a condition resume.
//   5. Tweens update.
//   6. LateUpdate by rank.
//   7. The render hook, if set.
//   8. Routines waiting for the end of the frame resume.
//   9. Deferred destruction, then Input ages for the next frame.
//
// Destroy takes effect in step 9; until then the object still answers every
// query (FindObjectOfType, Find, GetComponent) and keeps receiving its hooks.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates an empty active object under `parent` (null = root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a copy of `source` under `parent` in one build batch and returns its root.
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    // The same, with the root placed at a world position and rotation.
    GameObject& Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    // Deferred destruction at the end of the frame: OnDisable (when enabled) and
    // OnDestroy of every component of the object and its children, then removal.
    // Destroying twice is harmless.
    void Destroy(GameObject& object);
    // Whether some object waits for that end-of-frame destruction now.
    bool HasDestroyQueued() const { return !_destroyObjects.empty(); }
    // The objects queued so (entries may be null); their children go with them.
    const std::vector<GameObject*>& DestroyQueue() const { return _destroyObjects; }
    void Destroy(Component& component);
    // The same, at once.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Destroys every object (with OnDestroy) and stops every routine.
    void Clear();

    // Build batch: components added while one is open get Awake only when the
    // outermost batch closes, sorted by rank (creation order within a rank),
    // followed by OnEnable of the active and enabled ones in the same order.
    class BuildBatchScope {
    public:
        explicit BuildBatchScope(Scene& scene);
        ~BuildBatchScope();
        BuildBatchScope(const BuildBatchScope&) = delete;
        BuildBatchScope& operator=(const BuildBatchScope&) = delete;

    private:
        Scene& _scene;
    };
    template <class F>
    void BuildBatch(F&& build) {
        BuildBatchScope scope(*this);
        build();
    }
    bool InBuildBatch() const { return _batchDepth > 0; }

    // Queries over every live object (objects pending destruction included).
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // First active object with this name, in creation order; null when none.
    GameObject* Find(std::string_view name) const;
    // Root objects in sibling order.
    std::vector<GameObject*> RootObjects() const;
    void GetRootObjects(std::vector<GameObject*>& out) const;
    // Number of live objects.
    int ObjectCount() const;

    // Services.
    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Random& random() { return _random; }
    Input& input() { return _input; }
    Physics& physics() { return *_physics; }
    RoutineScheduler& routines() { return _routines; }
    TweenManager& tweens() { return *_tweens; }
    // The enabled cameras, lights and renderers, listed as they enable and disable.
    RenderRegistry& renders() { return *_renders; }
    const RenderRegistry& renders() const { return *_renders; }
    // The scene's typed events; gone with the scene (its objects are destroyed first).
    EventHub& events() { return _events; }
    // The scene's managers by type (see SceneContext).
    SceneContext& context() { return _context; }
    const SceneContext& context() const { return _context; }
    void SetTimeScale(float scale) { _time.SetTimeScale(scale); }

    // Runs one frame of `deltaTime` real seconds.
    void Step(float deltaTime);
    // Called in step 7 of every frame (render submission); may be empty.
    void SetRenderHook(std::function<void(Scene&)> hook) { _renderHook = std::move(hook); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Ranked {
        int rank;
        std::uint64_t sequence;
        Component* component;
        bool asleep = false;  // the component's Update is passed over (update list only)
    };

    static bool ComponentLess(const Component* a, const Component* b);
    GameObject& NewObject(std::string name, Transform* parent);
    GameObject& Build(const Template& source, Transform* parent);
    void OnComponentAdded(Component& component);
    void RunAwake(Component& component);
    void SyncEnabled(Component& component);
    void EndBatch();
    void RunStarts();
    void RunUpdates(bool late);
    void RunDeferredDestruction();
    void DisableTree(GameObject& object);
    void DestroyCallbacksTree(GameObject& object);
    void MarkDestroyed(GameObject& object);
    void FreeTree(GameObject& object);
    void ForgetComponent(Component& component);
    void Compact();
    void RemoveRoot(Transform& root);
    void AddRoot(Transform& root, int index);
    static void InsertRanked(std::vector<Ranked>& list, Component& component);
    void ForgetRanked(std::vector<Ranked>& list, Component& component);
    void InsertUpdate(Component& component);
    // Copies the component's asleep flag to its entry in the update list.
    void SyncUpdateAsleep(Component& component);

    EventHub _events;  // first members: outlive every object and component
    SceneContext _context;
    Time _time;
    Random _random;
    Input _input;
    RoutineScheduler _routines;
    std::unique_ptr<Physics> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<RenderRegistry> _renders;
    std::function<void(Scene&)> _renderHook;

    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null = freed
    std::vector<Transform*> _roots;
    // Started components that override Update / LateUpdate, by rank then sequence.
    std::vector<Ranked> _updateList;
    std::vector<Ranked> _lateUpdateList;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startBatch;
    std::vector<Component*> _batchPending;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    // Destroyed at once but freed only at the end of the frame, so code further
    // up the stack never touches freed memory.
    std::vector<std::unique_ptr<GameObject>> _graveyardObjects;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    std::uint64_t _nextSequence = 1;
    int _batchDepth = 0;
    bool _dirty = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : _objects) {
        if (!object || object->_destroyed || (!includeInactive && !object->ActiveInHierarchy())) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const auto& object : _objects) {
        if (!object || object->_destroyed || (!includeInactive && !object->ActiveInHierarchy())) continue;
        for (const auto& c : object->Components())
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
}

}  // namespace sk::engine
