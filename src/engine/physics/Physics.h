#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BroadPhase.h"
#include "engine/physics/RaycastHit.h"

namespace sk::engine {

class Collider;

// Scene-wide physics queries over the registered colliders. A uniform grid over their
// world boxes (BroadPhase) narrows each query to the colliders near it; the answers are
// the same as testing every collider, ties going to the collider registered first.
// Colliders that are disabled or whose object is inactive are ignored.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    // Every layer except kIgnoreRaycastLayer.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries see trigger colliders.
    bool queriesHitTriggers = true;
    // Whether queries go through the grid; off, every collider is tested (same answers).
    bool useBroadPhase = true;
    // Solver settings chosen by the quality level. The queries here solve no contacts, so
    // they keep their results whatever these say; they are held for a contact solver and
    // shown in the state dump.
    int defaultSolverIterations = 6;
    float defaultContactOffset = 0.01f;

    // First collider along the ray within maxDistance. A collider that contains
    // the origin is not hit. `direction` need not be unit length; zero hits nothing.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                 int layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr) const;
    // Every collider along the ray, nearest first; returns the count.
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                   std::vector<RaycastHit>& hits) const;
    // First collider touched by an oriented box (half-size `halfExtents`) swept
    // from `center` along `direction` for up to maxDistance. Colliders the box
    // overlaps at its start are ignored.
    bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                 const glm::quat& orientation = glm::quat(1, 0, 0, 0), float maxDistance = kInfinity,
                 int layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr) const;
    // Colliders overlapping the oriented box; returns the count.
    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                   int layerMask, std::vector<Collider*>& results) const;

    // Called by colliders when they are created and destroyed, and when their shape changes.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ShapeChanged(const Collider& collider) { _grid.ShapeChanged(collider); }
    // Called by a transform that carries colliders when its world pose may have changed.
    void TransformMoved(std::uint32_t firstProxy) { _grid.TransformMoved(firstProxy); }
    // Whether collider is registered now, in constant time. The pointer is only compared,
    // never followed, so it may be one kept from a collider that has gone since.
    bool Contains(const Collider* collider) const { return _registered.contains(collider); }

private:
    bool Considered(const Collider& collider, int layerMask) const;
    // Candidates of a query that lists every hit, in registration order.
    const std::vector<Collider*>& InOrder(std::vector<std::pair<std::uint64_t, Collider*>>& found) const;

    // In registration order, with null for a collider that has gone (compacted now and then).
    std::vector<Collider*> _colliders;
    std::size_t _gone = 0;
    std::unordered_set<const Collider*> _registered;
    std::uint64_t _nextOrder = 1;
    // The grid is a cache of the colliders' boxes: queries keep it up to date.
    mutable BroadPhase _grid;
    mutable std::vector<std::pair<std::uint64_t, Collider*>> _candidates;
    mutable std::vector<Collider*> _ordered;
};

}  // namespace sk::engine
