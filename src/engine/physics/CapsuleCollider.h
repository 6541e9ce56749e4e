#pragma once

#include "engine/physics/Collider.h"

namespace sk::engine {

// A capsule around `center` along a local axis (`direction` 0 = X, 1 = Y, 2 = Z),
// `height` long end to end including the caps. Under scale the height follows
// the scale along that axis and the radius the larger scale of the other two;
// a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    float Height() const { return _height; }
    void SetHeight(float height) {
        _height = height;
        ShapeChanged();
    }
    int Direction() const { return _direction; }
    void SetDirection(int direction) {
        _direction = direction;
        ShapeChanged();
    }


    ColliderShape WorldShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace sk::engine
