#pragma once

#include "engine/physics/Collider.h"

namespace sk::engine {

// A capsule around `center` along a local axis (`direction` 0 = X, 1 = Y, 2 = Z),
// `height` long end to end including the caps. Under scale the height follows
// the scale along that axis and the radius the larger scale of the other two;
// a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape WorldShape() const override;
};

}  // namespace sk::engine
