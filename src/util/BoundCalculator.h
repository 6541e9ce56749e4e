#pragma once

#include "engine/physics/Bounds.h"

#include <glm/vec3.hpp>

#include <vector>

namespace sk::engine {
class GameObject;
}

namespace sk {

// Combined world bounds of models (their mesh renderers) and a scale that fits one to a size.
class BoundCalculator {
public:
    // Bounds enclosing the renderers below each listed object (its children's subtrees, not
    // its own renderer), in list order; the empty box (all zero) when there is none.
    static engine::Bounds GetBounds(const std::vector<engine::GameObject*>& objects);
    // The same for one object, its own renderer first.
    static engine::Bounds GetBounds(const engine::GameObject& object);
    // The local scale that makes the object's bounds x by z wide and deep, and y high; with
    // y = -1 the height follows the tighter of the two horizontal fits (proportions kept in
    // height). Changes nothing; meant for objects with renderers (non-zero size).
    static glm::vec3 SetUnitScale(const engine::GameObject& object, float x, float y, float z);
};

} // namespace sk
