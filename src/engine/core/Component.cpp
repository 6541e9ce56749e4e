/*
 * Gives components access to the services of their scene, reached through the owning object. The
 * accessors dereference _gameObject unchecked, so they need an attached component, while the
 * enable, sleep and routine calls test for it first.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace sk::engine {

Transform& Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }
Time& Component::time() const { return scene().time(); }
Random& Component::random() const { return scene().random(); }
Input& Component::input() const { return scene().input(); }
Physics& Component::physics() const { return scene().physics(); }
TweenManager& Component::tweens() const { return scene().tweens(); }
EventHub& Component::events() const { return scene().events(); }
SceneContext& Component::sceneContext() const { return scene().context(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before attachment only the flag changes, as there is no scene to bring in line yet.
    if (_gameObject) scene().SyncEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetUpdateAsleep(bool asleep) {
    if (_updateAsleep == asleep) return;
    _updateAsleep = asleep;
    if (_gameObject) _gameObject->Scene().SyncUpdateAsleep(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Each refusal returns a default handle. The object's own _destroyed flag is tested too, so a
    // routine cannot start on an object already torn down.
    if (!_gameObject || _destroyed || _gameObject->_destroyed || !_gameObject->ActiveInHierarchy()) return {};
    return scene().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_gameObject) scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_gameObject) scene().routines().StopAll(this);
}

}  // namespace sk::engine
