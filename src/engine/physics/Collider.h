#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace sk::engine {

class Collider;

// Flags the moment a watched collider's world box may change or it leaves the queries
// (disabled, deactivated or destroyed), so a caller can keep a query's answer about it
// without asking the collider every frame. One-shot: a change ends the watch.
class ColliderWatch {
public:
    ColliderWatch() = default;
    ~ColliderWatch() { Stop(); }
    ColliderWatch(const ColliderWatch&) = delete;
    ColliderWatch& operator=(const ColliderWatch&) = delete;

    // Starts watching a registered, active collider (leaving the previous one); clears
    // Changed(). Brings its transform up to date, so its next move is told.
    void Watch(Collider& collider);
    // Leaves the watched collider, if any; Changed() becomes true.
    void Stop();
    // True until Watch, and from the first change of the watched collider on.
    bool Changed() const { return _collider == nullptr; }
    // A component whose Update sleeps while the watch holds: woken when the collider
    // changes (not by Stop or Watch).
    void WakeOnChange(Component* sleeper) { _sleeper = sleeper; }

private:
    friend class Collider;
    // The watched collider changed: ends the watch and wakes the sleeper.
    void End();
    Collider* _collider = nullptr;
    Component* _sleeper = nullptr;
    ColliderWatch* _prev = nullptr;
    ColliderWatch* _next = nullptr;
};

// Base of the collider components. A collider takes part in the scene's physics
// queries while it is enabled and its object is active; its layer is the
// object's. Shapes follow the object's transform (position, rotation, scale).
class Collider : public Component {
public:
    bool isTrigger = false;  // triggers are hit only when Physics::queriesHitTriggers is set

    // Shape centre in the object's local space.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    ~Collider() override { TellWatches(); }

    // Registers with / leaves the scene's physics (keep calling these when overriding).
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape in world space.
    virtual ColliderShape WorldShape() const = 0;
    // Axis-aligned world box around the shape.
    Bounds WorldBounds() const;
    // A number that changes (never to one seen before) whenever the world box may have changed
    // since it was read: the object or a parent moved, or the shape changed. Registered
    // colliders only; it brings the transform up to date.
    std::uint64_t PoseVersion() const;

protected:
    // A shape field changed: the physics grid takes the new box at its next query.
    void ShapeChanged();

private:
    friend class Physics;
    friend class BroadPhase;
    friend class ColliderWatch;

    // Ends every watch of this collider.
    void TellWatches() {
        while (_watches) _watches->End();
    }

    glm::vec3 _center{0.0f};
    std::uint64_t _order = 0;      // registration rank, for ties
    std::size_t _slot = 0;         // index in the physics list
    std::uint32_t _proxy = ~std::uint32_t{0};  // the grid's entry
    std::uint64_t _poseVersion = 0;
    ColliderWatch* _watches = nullptr;
};

}  // namespace sk::engine
