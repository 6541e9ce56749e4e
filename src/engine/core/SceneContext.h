#pragma once

#include "engine/core/TypeIndex.h"

#include <cstddef>
#include <vector>

namespace sk::engine {

// The scene-wide objects of one scene, one per type: a manager registers itself when it is
// created (Set in Awake) and leaves when it is destroyed (Clear in OnDestroy); every component
// of the same scene finds it with Get. Another scene has its own, so scenes never share one.
class SceneContext {
public:
    SceneContext() = default;
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // Makes `object` the scene's T (replacing an earlier one).
    template <class T>
    void Set(T* object) {
        const std::size_t index = TypeIndex<SceneContext, T>();
        if (index >= _objects.size()) _objects.resize(index + 1, nullptr);
        _objects[index] = object;
    }
    // Forgets the scene's T when it is `object` (a newer one stays).
    template <class T>
    void Clear(const T* object) {
        const std::size_t index = TypeIndex<SceneContext, T>();
        if (index < _objects.size() && _objects[index] == object) _objects[index] = nullptr;
    }
    // The scene's T, or null when it has none.
    template <class T>
    T* Get() const {
        const std::size_t index = TypeIndex<SceneContext, T>();
        return index < _objects.size() ? static_cast<T*>(_objects[index]) : nullptr;
    }

private:
    std::vector<void*> _objects;
};

}  // namespace sk::engine
