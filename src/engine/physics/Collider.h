#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace sk::engine {

// Base of the collider components. A collider takes part in the scene's physics
// queries while it is enabled and its object is active; its layer is the
// object's. Shapes follow the object's transform (position, rotation, scale).
class Collider : public Component {
public:
    glm::vec3 center{0.0f};  // shape centre in the object's local space
    bool isTrigger = false;  // triggers are hit only when Physics::queriesHitTriggers is set

    // Registers with / leaves the scene's physics (keep calling these when overriding).
    void Awake() override;
    void OnDestroy() override;

    // The shape in world space.
    virtual ColliderShape WorldShape() const = 0;
    // Axis-aligned world box around the shape.
    Bounds WorldBounds() const;
};

}  // namespace sk::engine
