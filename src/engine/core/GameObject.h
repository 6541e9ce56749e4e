#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace sk::engine {

class Scene;

namespace detail {

// Whether T (or a base between it and Component) declares its own Update / LateUpdate.
// When the member cannot be named from here (private, or ambiguous) the answer is yes,
// so such a component keeps its per-frame calls.
template <class T>
constexpr bool DeclaresUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}

template <class T>
constexpr bool DeclaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}

}  // namespace detail

// A node of the scene: a name, an active flag, a layer, a transform and the
// components attached to it. Created and owned by a Scene (stable address).
class GameObject {
public:
    GameObject(::sk::engine::Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Own flag, and whether this object and all its parents are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating calls OnEnable of the enabled components of every object that
    // becomes active in the hierarchy; deactivating calls OnDisable and stops
    // their routines.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // Physics layer, 0..31 (other values are clamped).
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // The owning scene.
    ::sk::engine::Scene& Scene() const { return *_scene; }
    ::sk::engine::Scene& scene() const { return *_scene; }

    // Where the object stands in its scene's creation order: a lower value was created
    // earlier. Only comparisons between live objects of one scene mean anything.
    std::size_t CreationOrder() const { return _slot; }

    // True once Scene::Destroy was called for it (or a parent); it stays usable
    // until the end of the frame.
    bool IsDestroyQueued() const { return _destroyQueued; }

    // Adds a component built from `args`. Outside a build batch, Awake (and
    // OnEnable when active) run before this returns.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    // This object first, then its children depth-first; inactive ones only with includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Every component, in the order added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class ::sk::engine::Scene;
    friend class ::sk::engine::Transform;
    friend class ::sk::engine::Component;

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    template <class T> T* FindInChildren(bool includeInactive) const;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    ::sk::engine::Scene* _scene;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::size_t _slot = 0;  // index in the scene's object list
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    bool _destroyed = false;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    component->Component::_hasUpdate = detail::DeclaresUpdate<T>();
    component->Component::_hasLateUpdate = detail::DeclaresLateUpdate<T>();
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : _components)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < _transform.childCount(); ++i)
        if (T* t = _transform.GetChild(i)->gameObject().FindInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (int i = 0; i < _transform.childCount(); ++i)
        _transform.GetChild(i)->gameObject().CollectInChildren<T>(out, includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go._activeInHierarchy) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

// Component lookups forward to the object.
template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> void Component::GetComponents(std::vector<T*>& out) const { _gameObject->GetComponents<T>(out); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    _gameObject->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace sk::engine
