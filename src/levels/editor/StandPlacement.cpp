#include "levels/editor/StandPlacement.h"

#include <glm/geometric.hpp>

namespace sk {

namespace {

// The entry of points nearest to from (the first of equals); null when there is none.
// Entries at from itself are skipped when skipSelf is set.
const glm::vec3* Nearest(const glm::vec3& from, const std::vector<glm::vec3>& points, bool skipSelf) {
    const glm::vec3* best = nullptr;
    float bestDistance = 0.0f;
    for (const glm::vec3& point : points) {
        if (skipSelf && point == from) continue;
        const float distance = glm::distance(from, point);
        if (!best || distance < bestDistance) {
            best = &point;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

std::optional<glm::vec3> StandPlacement::SnapTopOfTheNearestRoller(const glm::vec3& stand,
                                                                  const std::vector<glm::vec3>& others) {
    const glm::vec3* nearest = Nearest(stand, others, true);
    if (!nearest) return std::nullopt;
    return glm::vec3(nearest->x, nearest->y + StackStep, nearest->z);
}

std::optional<glm::vec3> StandPlacement::SetNearestHeight(const glm::vec3& stand,
                                                         const std::vector<glm::vec3>& wallPositions) {
    const glm::vec3* nearest = Nearest(stand, wallPositions, false);
    if (!nearest) return std::nullopt;
    return glm::vec3(stand.x, nearest->y + ShelfClearance, nearest->z);
}

} // namespace sk
