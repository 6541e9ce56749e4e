#pragma once

#include "engine/physics/Collider.h"

namespace sk::engine {

// A sphere around `center`. Under non-uniform scale it stays a sphere whose
// radius is scaled by the largest of the three world scale factors.
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }


    ColliderShape WorldShape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace sk::engine
