/*
 * Owns the objects of a scene and runs each frame in a fixed order, from the clock through starts,
 * updates, routines, tweens and rendering to destruction. Components pass from OnComponentAdded
 * through Awake and OnEnable to the start queue, and from there into rank-sorted update lists.
 * Callbacks may create or destroy things while these lists are walked, so destruction blanks the
 * list entries and moves the memory to a graveyard, and Compact drops both later.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/render/RenderRegistry.h"
#include "engine/tween/TweenManager.h"

namespace sk::engine {

namespace {

// Lower rank goes first and sequence breaks ties, so rank 0 with sequence 12 precedes rank 5 with
// sequence 3.
bool RankLess(int rankA, std::uint64_t seqA, int rankB, std::uint64_t seqB) {
    return rankA != rankB ? rankA < rankB : seqA < seqB;
}

}  // namespace

bool Scene::ComponentLess(const Component* a, const Component* b) {
    return RankLess(a->_rank, a->_sequence, b->_rank, b->_sequence);
}

Scene::Scene()
    : _routines(_time),
      _physics(std::make_unique<Physics>()),
      _tweens(std::make_unique<TweenManager>()),
      _renders(std::make_unique<RenderRegistry>()) {
    _updateList.reserve(256);
    _lateUpdateList.reserve(64);
    _startQueue.reserve(64);
    _startBatch.reserve(64);
}

Scene::~Scene() { Clear(); }

// ---- creation ----------------------------------------------------------------

GameObject& Scene::NewObject(std::string name, Transform* parent) {
    // A parent that is destroyed or belongs to another scene is ignored, as if null had been
    // passed.
    if (parent && (&parent->gameObject().Scene() != this || parent->gameObject()._destroyed)) parent = nullptr;
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref._slot = _objects.size();
    _objects.push_back(std::move(object));
    ref._transform.AttachTo(parent, -1);
    ref._activeInHierarchy = !parent || parent->gameObject().ActiveInHierarchy();
    return ref;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent); }

GameObject& Scene::Build(const Template& source, Transform* parent) {
    GameObject& object = NewObject(source.name, parent);
    Transform& t = object._transform;
    t._localPosition = source.localPosition;
    t._localRotation = Transform::EulerToQuat(source.localEulerAngles);
    t._localScale = source.localScale;
    t.MarkDirty();
    object.SetLayer(source.layer);
    object._activeSelf = source.active;
    object._activeInHierarchy = source.active && (!parent || parent->gameObject().ActiveInHierarchy());
    for (const auto& factory : source.components)
        if (factory) factory(object);
    for (const Template& child : source.children) Build(child, &t);
    return object;
}

GameObject& Scene::Instantiate(const Template& source, Transform* parent) {
    BuildBatchScope batch(*this);
    return Build(source, parent);
}

GameObject& Scene::Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    BuildBatchScope batch(*this);
    GameObject& root = Build(source, parent);
    // Set while the batch is still open, so the tree's Awake calls come after the pose is in
    // place.
    root._transform.SetPositionAndRotation(position, rotation);
    return root;
}

Scene::BuildBatchScope::BuildBatchScope(Scene& scene) : _scene(scene) { ++_scene._batchDepth; }

Scene::BuildBatchScope::~BuildBatchScope() { _scene.EndBatch(); }

// Within a batch a component only waits in line, so that its Awake runs when the whole tree
// exists; outside one it wakes at once.
void Scene::OnComponentAdded(Component& component) {
    if (_batchDepth > 0) {
        _batchPending.push_back(&component);
        return;
    }
    RunAwake(component);
    SyncEnabled(component);
}

void Scene::RunAwake(Component& component) {
    if (component._awoken || component._destroyed) return;
    component._awoken = true;
    component.Awake();
}

// Only the close of the outermost batch goes on. The batch's Awake calls all come before its first
// OnEnable, so OnEnable can rely on what the other components set up in Awake.
void Scene::EndBatch() {
    if (--_batchDepth > 0) return;
    // Taken out first: an Awake may open a batch of its own.
    std::vector<Component*> pending;
    pending.swap(_batchPending);
    std::erase(pending, nullptr);
    std::sort(pending.begin(), pending.end(), ComponentLess);
    // Components destroyed by an earlier Awake stay readable until the frame ends.
    for (Component* c : pending) RunAwake(*c);
    for (Component* c : pending)
        if (!c->_destroyed) SyncEnabled(*c);
}

void Scene::SyncEnabled(Component& c) {
    const GameObject& object = *c._gameObject;
    // The state is recomputed from all its inputs, so this can be called after any change to them;
    // an unchanged result does nothing.
    const bool want = c._awoken && !c._destroyed && !object._destroyed && c._enabled && object._activeInHierarchy;
    if (want == c._enabledState) return;
    // Stored before the callback, so that a toggle from inside OnEnable or OnDisable compares
    // against the new state.
    c._enabledState = want;
    if (want) {
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

// ---- frame -------------------------------------------------------------------

void Scene::Step(float deltaTime) {
    // The clock moves first, since this frame's waits and tweens read it. Input ages last, so this
    // frame's presses stay visible to every stage, OnDestroy included.
    _time.Advance(deltaTime);
    RunStarts();
    RunUpdates(false);
    _routines.ResumeFrame();
    _tweens->Update(_time.deltaTime, _time.unscaledDeltaTime);
    RunUpdates(true);
    if (_renderHook) _renderHook(*this);
    _routines.ResumeEndOfFrame();
    RunDeferredDestruction();
    Compact();
    _input.EndFrame();
}

void Scene::InsertRanked(std::vector<Ranked>& list, Component& c) {
    // The entry keeps copies of rank and sequence, so the list stays searchable after ForgetRanked
    // has set the component pointer to null. A listed component's own rank and sequence must not
    // change, or the binary searches miss it.
    const auto at = std::upper_bound(list.begin(), list.end(), c, [](const Component& x, const Ranked& r) {
        return RankLess(x._rank, x._sequence, r.rank, r.sequence);
    });
    list.insert(at, Ranked{c._rank, c._sequence, &c, c._updateAsleep});
}

void Scene::SyncUpdateAsleep(Component& c) {
    // Before Start there is no entry yet; InsertRanked copies the flag later. The late list is
    // left alone because RunUpdates ignores the flag there.
    if (!c._started || !c._hasUpdate) return;
    const auto it = std::lower_bound(_updateList.begin(), _updateList.end(), c, [](const Ranked& r, const Component& x) {
        return RankLess(r.rank, r.sequence, x._rank, x._sequence);
    });
    if (it != _updateList.end() && it->component == &c) it->asleep = c._updateAsleep;
}

void Scene::InsertUpdate(Component& c) {
    if (c._hasUpdate) InsertRanked(_updateList, c);
    if (c._hasLateUpdate) InsertRanked(_lateUpdateList, c);
}

void Scene::RunStarts() {
    // Start may enable or create components, which land in _startQueue; this loop picks them up in
    // the same frame, before the updates.
    while (!_startQueue.empty()) {
        _startBatch.swap(_startQueue);
        std::sort(_startBatch.begin(), _startBatch.end(), ComponentLess);
        for (std::size_t i = 0; i < _startBatch.size(); ++i) {
            Component* c = _startBatch[i];
            if (!c) continue;  // destroyed by an earlier Start
            c->_startQueued = false;
            if (c->_started || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            // Listed before Start, so the first Update can follow in this frame and a destroy from
            // inside Start finds the entry to blank.
            InsertUpdate(*c);
            c->Start();
        }
        _startBatch.clear();
    }
}

void Scene::RunUpdates(bool late) {
    // Only RunStarts inserts into the lists, so indices stay valid here.
    const std::vector<Ranked>& list = late ? _lateUpdateList : _updateList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!late && list[i].asleep) continue;
        Component* c = list[i].component;
        // Checked at the moment of the call, so a component switched off by an earlier Update is
        // skipped in the same pass.
        if (!c || !c->_enabled || !c->_gameObject->_activeInHierarchy) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

// ---- destruction -------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
    if (&object.Scene() != this || object._destroyed || object._destroyQueued) return;
    object._destroyQueued = true;
    _destroyObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (!component._gameObject || component._destroyed || component._destroyQueued) return;
    component._destroyQueued = true;
    _destroyComponents.push_back(&component);
}

void Scene::RunDeferredDestruction() {
    // OnDestroy may queue more; keep going until both queues are empty.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Walked by index because OnDestroy may append to the queue; entries of components
        // destroyed in the meantime are null.
        for (std::size_t i = 0; i < _destroyComponents.size(); ++i)
            if (Component* c = _destroyComponents[i]) DestroyImmediate(*c);
        _destroyComponents.clear();
        for (std::size_t i = 0; i < _destroyObjects.size(); ++i)
            if (GameObject* o = _destroyObjects[i]) DestroyImmediate(*o);
        _destroyObjects.clear();
    }
}

// Marks the whole subtree before any callback runs, so that a Destroy called on one of its objects
// from OnDisable or OnDestroy has no effect.
void Scene::MarkDestroyed(GameObject& object) {
    object._destroyed = true;
    object._destroyQueued = true;
    for (Transform* child : object._transform._children) MarkDestroyed(*child->_gameObject);
}

void Scene::DisableTree(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        _routines.StopAll(&c);
        if (c._enabledState) {
            c._enabledState = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < object._transform._children.size(); ++i)
        DisableTree(*object._transform._children[i]->_gameObject);
}

void Scene::DestroyCallbacksTree(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._destroyed) continue;
        // Set first, so a nested destroy from OnDestroy returns early. A component that was not
        // awoken gets no OnDestroy.
        c._destroyed = true;
        if (c._awoken) c.OnDestroy();
        c.DisconnectAll();
        ForgetComponent(c);
    }
    _tweens->KillLinked(&object);
    for (std::size_t i = 0; i < object._transform._children.size(); ++i)
        DestroyCallbacksTree(*object._transform._children[i]->_gameObject);
}

void Scene::FreeTree(GameObject& object) {
    for (Transform* child : object._transform._children) FreeTree(*child->_gameObject);
    // The slot is left null and other objects keep their index until Compact. Ownership moves to
    // the graveyard, so pointers still held by callbacks stay readable until then.
    if (object._slot < _objects.size() && _objects[object._slot].get() == &object)
        _graveyardObjects.push_back(std::move(_objects[object._slot]));
    _dirty = true;
}

// The order matters: OnDisable runs through the whole tree before the first OnDestroy, and the
// tree is detached only afterwards, so callbacks still see the parent.
void Scene::DestroyImmediate(GameObject& object) {
    if (&object.Scene() != this || object._destroyed) return;
    MarkDestroyed(object);
    DisableTree(object);
    DestroyCallbacksTree(object);
    object._transform.DetachFromParent();
    FreeTree(object);
}

void Scene::DestroyImmediate(Component& component) {
    if (!component._gameObject || component._destroyed) return;
    GameObject& object = *component._gameObject;
    _routines.StopAll(&component);
    if (component._enabledState) {
        component._enabledState = false;
        component.OnDisable();
    }
    component._destroyed = true;
    if (component._awoken) component.OnDestroy();
    component.DisconnectAll();
    ForgetComponent(component);
    auto& list = object._components;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        // Moved out before the erase, which would otherwise delete a component whose own method
        // may still be running.
        _graveyardComponents.push_back(std::move(*it));
        list.erase(it);
    }
    _dirty = true;
}

void Scene::ForgetComponent(Component& c) {
    // Stopped once more because OnDisable or OnDestroy may have started new routines.
    _routines.StopAll(&c);
    if (c._started) {
        ForgetRanked(_updateList, c);
        ForgetRanked(_lateUpdateList, c);
    }
    if (c._startQueued) {
        std::erase(_startQueue, &c);
        // RunStarts may be walking the batch, so the entry is blanked rather than erased, which
        // would shift the index.
        std::replace(_startBatch.begin(), _startBatch.end(), &c, static_cast<Component*>(nullptr));
        c._startQueued = false;
    }
    if (!_batchPending.empty())
        std::replace(_batchPending.begin(), _batchPending.end(), &c, static_cast<Component*>(nullptr));
    if (c._destroyQueued)
        std::replace(_destroyComponents.begin(), _destroyComponents.end(), &c, static_cast<Component*>(nullptr));
}

void Scene::ForgetRanked(std::vector<Ranked>& list, Component& c) {
    const auto it = std::lower_bound(list.begin(), list.end(), c, [](const Ranked& r, const Component& x) {
        return RankLess(r.rank, r.sequence, x._rank, x._sequence);
    });
    if (it != list.end() && it->component == &c) {
        it->component = nullptr;  // removed at the end of the frame
        _dirty = true;
    }
}

void Scene::Clear() {
    // OnDestroy may create objects; a few passes catch those without looping forever.
    for (int pass = 0; pass < 8 && !_roots.empty(); ++pass) {
        while (!_roots.empty()) DestroyImmediate(*_roots.front()->_gameObject);
    }
    // The queues are emptied before Compact frees the objects they point to.
    _destroyObjects.clear();
    _destroyComponents.clear();
    _routines.StopAll();
    _tweens->KillAll(false);
    _dirty = true;
    Compact();
}

// Erases list entries and frees memory, so it must not run while a list is walked; Step calls it
// after its loops.
void Scene::Compact() {
    if (!_dirty) return;
    const auto freed = [](const Ranked& r) { return r.component == nullptr; };
    std::erase_if(_updateList, freed);
    std::erase_if(_lateUpdateList, freed);
    std::erase(_objects, nullptr);
    // Closing gaps moves later objects: with the middle one of three gone, slot 2 becomes 1, and
    // FreeTree finds the owning pointer by slot.
    for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_slot = i;
    _graveyardComponents.clear();
    _graveyardObjects.clear();
    _dirty = false;
}

// ---- queries -----------------------------------------------------------------

GameObject* Scene::Find(std::string_view name) const {
    // Scans in creation order and returns the first match; freed slots stay null until Compact.
    for (const auto& object : _objects)
        if (object && !object->_destroyed && object->ActiveInHierarchy() && object->Name() == name) return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    GetRootObjects(out);
    return out;
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (Transform* root : _roots) out.push_back(root->_gameObject);
}

int Scene::ObjectCount() const {
    int count = 0;
    for (const auto& object : _objects)
        if (object && !object->_destroyed) ++count;
    return count;
}

void Scene::RemoveRoot(Transform& root) { std::erase(_roots, &root); }

void Scene::AddRoot(Transform& root, int index) {
    // With three roots, index 3 still inserts, at the end; -1 and 4 append.
    if (index < 0 || index > static_cast<int>(_roots.size()))
        _roots.push_back(&root);
    else
        _roots.insert(_roots.begin() + index, &root);
}

}  // namespace sk::engine
