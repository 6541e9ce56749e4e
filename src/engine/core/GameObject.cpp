/*
 * Attaches components to a scene object and keeps its cached _activeInHierarchy flag in step with
 * its own flag and its parent's. A change is passed to the object's components first and then down
 * through the children.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace sk::engine {

GameObject::GameObject(::sk::engine::Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    // Owner, sequence and rank must be set before OnComponentAdded, because Awake can run inside
    // that call.
    c._sequence = _scene->_nextSequence++;
    c._rank = c.Rank();
    _components.push_back(std::move(component));
    _scene->OnComponentAdded(c);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    // Children depend on this object only through this flag, so when it is unchanged the whole
    // subtree can be skipped.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    if (!_destroyed) {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (!active) _scene->routines().StopAll(c);
            _scene->SyncEnabled(*c);
        }
    }
    for (int i = 0; i < _transform.childCount(); ++i)
        _transform.GetChild(i)->gameObject().RefreshActiveInHierarchy();
}

}  // namespace sk::engine
