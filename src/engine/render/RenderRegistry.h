#pragma once

#include "engine/render/RenderGrid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sk::engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderComponent;
class WorldSprite;

// What one scene draws: its enabled render components (active in the hierarchy), by kind.
// A component joins in OnEnable and leaves in OnDisable, so a frame reads these lists
// instead of walking the scene. Removal swaps the last entry into the gap (constant time,
// order not kept); Version rises with every change so readers re-sort only then.
class RenderRegistry {
public:
    // Called from RenderComponent's OnEnable and OnDisable.
    void Add(RenderComponent& component);
    void Remove(RenderComponent& component);

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<Light*>& Lights() const { return _lights; }
    const std::vector<MeshRenderer*>& MeshRenderers() const { return _renderers; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<WorldSprite*>& Sprites() const { return _sprites; }

    // Rises whenever a component joins or leaves.
    std::uint64_t Version() const { return _version; }
    // Puts cameras, lights, particle systems and sprites in object creation order.
    void SortByCreation();
    // Reorders the mesh renderers (stable); the render system keeps them in drawing order.
    void SortMeshRenderers(bool (*less)(const MeshRenderer*, const MeshRenderer*));
    // Puts listed mesh renderers in the order of MeshRenderers().
    void SortInListOrder(std::vector<MeshRenderer*>& renderers) const;
    // A number no mesh renderer is marked with yet (a frame marks the ones it picks).
    std::uint32_t NewMark();
    // The enabled mesh renderers' boxes in a grid (culling and shadow bounds).
    RenderGrid& Grid() { return _grid; }

private:
    template <class T>
    void Insert(std::vector<T*>& list, T* item);
    template <class T>
    void Erase(std::vector<T*>& list, T* item);
    template <class T>
    void Renumber(std::vector<T*>& list);
    // Calls f(list, item) with the list of the component's kind and the component as its class.
    template <class F>
    void WithList(RenderComponent& component, F&& f);

    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<MeshRenderer*> _renderers;
    std::vector<ParticleSystem*> _particles;
    std::vector<WorldSprite*> _sprites;
    std::uint64_t _version = 0;
    std::uint32_t _mark = 0;
    RenderGrid _grid;
};

} // namespace sk::engine
