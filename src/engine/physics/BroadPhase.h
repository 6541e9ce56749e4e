#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace sk::engine {

class Collider;
class Transform;

// A uniform grid over the colliders' world boxes, so that a query meets only the colliders
// near its path. It only narrows: every collider a query could touch is among those it
// visits (boxes are widened by a margin for rounding), and colliders too large for the grid
// or with non-finite boxes are visited by every query. A collider's box is recomputed, lazily
// at the next query, after its transform (or a parent) or its shape has changed. A long ray
// would cross many cells, most of them empty: it goes down a tree of the same boxes instead
// (built at the first long ray after a change), so its cost follows the boxes near it.
class BroadPhase {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // Edge of a cell in world units: about two stands of a level.
    static constexpr float kCellSize = 4.0f;

    // Registration and removal (from Physics); `order` ranks colliders the way the queries
    // break ties.
    void Add(Collider& collider, std::uint64_t order);
    void Remove(Collider& collider);
    // The box of the collider (or of every collider on the transform whose first proxy is
    // given) may have changed.
    void ShapeChanged(const Collider& collider);
    void TransformMoved(std::uint32_t firstProxy);

    // Each collider at most once per query, with its order.
    using Visit = std::function<void(Collider&, std::uint64_t order)>;
    // Given the distance at which a step of a sweep starts, whether the sweep may stop.
    using Stop = std::function<bool(float distance)>;

    // The colliders whose boxes may meet a box of half-size `half` (world axes) swept from
    // `start` along unit `direction` for `length` (may be infinite), nearest steps first.
    void Sweep(const glm::vec3& start, const glm::vec3& direction, float length, const glm::vec3& half,
               const Stop& stop, const Visit& visit);
    // The colliders whose boxes may meet the world box min..max.
    void Overlap(const glm::vec3& min, const glm::vec3& max, const Visit& visit);

private:
    struct Proxy {
        Collider* collider = nullptr;  // null: a free slot
        std::uint64_t order = 0;
        std::uint32_t nextOnTransform = kNone;
        glm::ivec3 lo{0}, hi{-1};      // the cells it is listed in (none when lo > hi)
        bool everywhere = false;       // in _everywhere instead of cells
        bool moved = true;
        std::uint32_t stamp = 0;
        glm::vec3 boxMin{0.0f}, boxMax{0.0f};  // the widened box it was listed by
    };
    // A node of the ray tree: a leaf lists items [first, first + count); an inner node
    // (count 0) has its children at the next index and at `first`.
    struct RayNode {
        glm::vec3 min, max;
        std::uint32_t first = 0, count = 0;
    };

    void Bump(Collider& collider) {
        collider._poseVersion = ++_versions;
        ++_changes;
        collider.TellWatches();
    }
    void Sync();
    void Place(std::uint32_t id);
    void Unplace(std::uint32_t id);
    void BeginQuery();
    void VisitCells(const glm::vec3& min, const glm::vec3& max, const Visit& visit);
    void VisitOnce(std::uint32_t id, const Visit& visit);
    struct RayItem {
        std::uint32_t id;
        glm::vec3 centre;
    };
    void BuildRayTree();
    std::uint32_t BuildRayNode(std::vector<RayItem>& items, std::uint32_t begin, std::uint32_t end);
    void RayThroughTree(const glm::vec3& start, const glm::vec3& direction, float length, const Stop& stop,
                        const Visit& visit);

    std::vector<Proxy> _proxies;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _moved;
    std::vector<std::uint32_t> _everywhere;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> _cells;
    std::size_t _placed = 0;          // proxies listed in cells
    glm::vec3 _worldMin{0.0f}, _worldMax{0.0f};  // around every placed box (grows only)
    std::uint32_t _stamp = 0;
    std::uint64_t _versions = 0;
    std::uint64_t _changes = 0;        // boxes moved, added or removed
    std::uint64_t _rayTreeAt = ~std::uint64_t{0};  // _changes when the tree was built
    std::vector<RayNode> _rayNodes;
    std::vector<std::uint32_t> _rayItems;  // proxy ids, by leaf
    std::vector<std::pair<std::uint32_t, float>> _rayStack;
};

}  // namespace sk::engine
