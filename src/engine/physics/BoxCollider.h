#pragma once

#include "engine/physics/Collider.h"

namespace sk::engine {

// A box of `size` around `center`, in the object's local space. Rotation and
// scale of the object apply exactly (as long as the hierarchy has no shear).
class BoxCollider : public Collider {
public:
    // Edge lengths in the object's local space.
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size) {
        _size = size;
        ShapeChanged();
    }


    ColliderShape WorldShape() const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace sk::engine
