#pragma once

#include <glm/vec3.hpp>

namespace sk {

// One wall (shelf or partition) of a level record.
struct LevelWallData {
    // The wall's world position.
    glm::vec3 position{0.0f};
    // The wall's local scale.
    glm::vec3 scale{1.0f};

    bool operator==(const LevelWallData&) const = default;
};

} // namespace sk
