#pragma once

#include "engine/physics/Collider.h"

namespace sk::engine {

// A box of `size` around `center`, in the object's local space. Rotation and
// scale of the object apply exactly (as long as the hierarchy has no shear).
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    ColliderShape WorldShape() const override;
};

}  // namespace sk::engine
