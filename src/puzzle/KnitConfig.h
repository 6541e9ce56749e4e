#pragma once

#include "puzzle/CameraMover.h"
#include "puzzle/KnitAnimation.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "util/DataError.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace sk {

// The tuning of the knit grid, its parent, the stitch pop, the thread and the camera glide,
// read from data/config/knit.json.
struct KnitConfig {
    // The thread's authored values (see CylinderBetweenPoints).
    struct Thread {
        int radialSegments = 8;
        glm::vec3 ropeOffset{0.0f, -0.35f, 0.0f};
        float radiusForHelixObject = 0.62f;
        float heightPerTurn = 0.0f;
        int turns = 4;
        int stepsPerTurn = 12;
    };

    KnitPlacementManager::Settings grid;
    KnitPlacementParent::Settings parent;
    KnitAnimation::Settings stitch;
    CameraMover::Settings camera;
    Thread thread;
    int knitPoolSize = 400;  // stitches made when the pool is created

    // Reads and validates a tuning file (positive durations and spacings, column >= 1,
    // a helix with at least one point).
    static DataResult<KnitConfig> Load(const std::filesystem::path& path);
    static DataResult<KnitConfig> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
