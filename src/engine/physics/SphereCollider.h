#pragma once

#include "engine/physics/Collider.h"

namespace sk::engine {

// A sphere around `center`. Under non-uniform scale it stays a sphere whose
// radius is scaled by the largest of the three world scale factors.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace sk::engine
