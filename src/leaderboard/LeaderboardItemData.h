#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace sk {

// One slot of the board: the row's order when captured and its local position in the
// board's content area.
struct LeaderboardItemData {
    std::int32_t index = 0;
    glm::vec3 position{0.0f};
};

} // namespace sk
