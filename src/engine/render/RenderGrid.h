#pragma once

#include "engine/render/Aabb.h"
#include "engine/render/Frustum.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sk::engine {

class Mesh;
class MeshRenderer;

// The enabled mesh renderers' world boxes in a uniform grid, each box listed in the cell of
// its centre, with each cell's bounds around its boxes: a frame tests the cells against the
// camera's frustum and only the boxes of the cells that pass, so it meets the renderers near
// the view, not all of them, and gets exactly the renderers a test of every box would (a
// box in view lies in a cell whose bounds are). It also keeps the union of the shadow
// casters' boxes. A renderer's box, and whether it casts shadows (a mesh, a material that is
// not transparent, castShadows), are taken again at the next Sync after its transform (or a
// parent) moved, its mesh or material was set, its mesh was modified, or Refresh.
class RenderGrid {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // Edge of a cell in world units: a few stands of a level.
    static constexpr float kCellSize = 8.0f;

    // Registration and removal (from the RenderRegistry).
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    // The renderer's mesh is about to be replaced (the grid lets go of the old one here).
    void MeshChanging(MeshRenderer& renderer);
    // The renderer's material, shadow flag or mesh may have changed.
    void Refresh(const MeshRenderer& renderer);
    // Called for each renderer a frame draws: takes it again at the next Sync when its
    // shadow flag or material queue changed in place.
    void Verify(const MeshRenderer& renderer);
    // The transform whose first proxy is given (or a parent) moved.
    void TransformMoved(std::uint32_t firstProxy);

    // Brings every moved or changed renderer's box and flags up to date.
    void Sync();
    // Appends the renderers whose boxes pass frustum.IsVisible, each once, in no set order.
    // Call Sync first.
    void Query(const Frustum& frustum, std::vector<MeshRenderer*>& out);
    // The union of the shadow casters' boxes. Call Sync first.
    const Aabb& CasterBounds();
    // The same without the given renderers (those leaving this frame).
    Aabb CasterBoundsWithout(const std::vector<MeshRenderer*>& leaving);

    // The renderer of a proxy id (a renderer's _gridProxy), null for a free one.
    MeshRenderer* RendererAt(std::uint32_t id) const;
    // Renderers listed, and those of them with a mesh and a material.
    std::size_t Drawable() const { return _drawable; }
    std::size_t Count() const { return _proxies.size() - _free.size(); }

private:
    struct Proxy {
        MeshRenderer* renderer = nullptr;  // null: a free slot
        std::uint32_t nextOnTransform = kNone;
        std::uint32_t mesh = kNone;        // index in _meshes
        std::uint32_t slotInMesh = 0;      // index in that mesh's list
        std::uint32_t cell = kNone;        // index in _cells; kNone: in no cell
        std::uint32_t slotInCell = 0;
        Aabb bounds;
        bool everywhere = false;           // in _everywhere instead of a cell
        bool moved = true;
        bool caster = false;
        bool drawable = false;
        std::uint32_t stamp = 0;
    };
    struct Cell {
        std::uint64_t key = 0;
        Aabb bounds;                       // around its members' boxes
        bool stale = false;                // bounds to be taken again from the members
        std::vector<std::uint32_t> members;
    };
    // A mesh in use, watched for in-place edits through its version.
    struct MeshUse {
        const Mesh* key = nullptr;
        std::uint32_t version = 0;
        std::vector<std::uint32_t> members;
    };

    static bool IsCaster(const MeshRenderer& renderer);
    // The renderer's proxy, kNone when it is not listed.
    std::uint32_t Listed(const MeshRenderer& renderer) const;
    void MarkMoved(std::uint32_t id);
    void Resync(std::uint32_t id);
    void Place(std::uint32_t id);
    void Unplace(std::uint32_t id);
    void AttachMesh(std::uint32_t id, const Mesh* mesh);
    void DetachMesh(std::uint32_t id);
    // Takes a proxy out of its cell or mesh (the last member takes its slot); a group left
    // empty goes, the last group taking its index, unless `keepEmpty`.
    template <class Group, class Key>
    void Leave(std::vector<Group>& groups, std::unordered_map<Key, std::uint32_t>& index, std::uint32_t id,
               std::uint32_t Proxy::*groupOf, std::uint32_t Proxy::*slotOf, bool keepEmpty);
    // Whether removing `box` from a union `bounds` (kept exact) may shrink it.
    static bool OnBoundary(const Aabb& box, const Aabb& bounds);
    void VisitBox(std::uint32_t id, const Frustum& frustum, std::vector<MeshRenderer*>& out) const;

    std::vector<Proxy> _proxies;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _moved;
    std::vector<std::uint32_t> _everywhere;
    std::vector<Cell> _cells;
    std::unordered_map<std::uint64_t, std::uint32_t> _cellIndex;
    std::vector<MeshUse> _meshes;
    std::unordered_map<const Mesh*, std::uint32_t> _meshIndex;
    std::size_t _drawable = 0;
    Aabb _casters;
    bool _castersStale = true;
    std::uint32_t _stamp = 0;
};

} // namespace sk::engine
