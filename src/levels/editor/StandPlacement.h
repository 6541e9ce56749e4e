#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace sk {

// The editor's placement aids for a stand: on top of the nearest stand, or onto the nearest
// wall (shelf). Plain geometry over positions, so a caller may preview before moving.
class StandPlacement {
public:
    StandPlacement() = delete;

    // Stands in a column are this far apart; a shelf's centre lies this far below the stands
    // resting on it.
    static constexpr float StackStep = 3.0f;
    static constexpr float ShelfClearance = 1.5f;

    // 3 units above the stand of `others` nearest to `stand`, at that stand's x and z (the
    // stand itself is skipped if it is in the list); none without another stand.
    static std::optional<glm::vec3> SnapTopOfTheNearestRoller(const glm::vec3& stand, const std::vector<glm::vec3>& others);
    // At the height of the nearest wall plus 1.5 and at that wall's z, keeping the stand's x;
    // none without walls.
    static std::optional<glm::vec3> SetNearestHeight(const glm::vec3& stand, const std::vector<glm::vec3>& wallPositions);
};

} // namespace sk
