#pragma once

#include <limits>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"

namespace sk::engine {

class Collider;

// Scene-wide physics queries over the registered colliders (brute force; levels
// hold well under a hundred). Colliders that are disabled or whose object is
// inactive are ignored. No query allocates, except growing a caller's vector.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    // Every layer except kIgnoreRaycastLayer.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries see trigger colliders.
    bool queriesHitTriggers = true;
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

    // Called by colliders when they are created and destroyed.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    // Whether collider is registered now, in constant time. The pointer is only compared,
    // never followed, so it may be one kept from a collider that has gone since.
    bool Contains(const Collider* collider) const { return _registered.contains(collider); }

private:
    bool Considered(const Collider& collider, int layerMask) const;

    std::vector<Collider*> _colliders;
    std::unordered_set<const Collider*> _registered;
};

}  // namespace sk::engine
