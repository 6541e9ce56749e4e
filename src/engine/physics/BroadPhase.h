#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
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
// at the next query, after its transform (or a parent) or its shape has changed.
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

    // Rises whenever a collider is added or removed or its box may have changed.
    std::uint64_t Changes() const { return _versions + _removals; }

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
    };

    void Bump(Collider& collider) { collider._poseVersion = ++_versions; }
    void Sync();
    void Place(std::uint32_t id);
    void Unplace(std::uint32_t id);
    void BeginQuery();
    void VisitCells(const glm::vec3& min, const glm::vec3& max, const Visit& visit);
    void VisitOnce(std::uint32_t id, const Visit& visit);

    std::vector<Proxy> _proxies;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _moved;
    std::vector<std::uint32_t> _everywhere;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> _cells;
    std::size_t _placed = 0;          // proxies listed in cells
    glm::vec3 _worldMin{0.0f}, _worldMax{0.0f};  // around every placed box (grows only)
    std::uint32_t _stamp = 0;
    std::uint64_t _versions = 0;
    std::uint64_t _removals = 0;
};

}  // namespace sk::engine
