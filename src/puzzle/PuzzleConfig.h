#pragma once

#include "engine/tween/AnimationCurve.h"
#include "util/DataError.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sk {

// Authored flight, knitting and shake values of the spool template.
struct RollerTuning {
    float moveSpeed = 30.0f;                 // flight to the knitting spot, units per second
    engine::AnimationCurve moveAC;           // ease of the return to normal size in flight
    std::int32_t knitSpawnCount = 30;        // stitch budget
    float moveSpeedToAfterSpawnPos = 20.0f;  // a released spool along its curve, units per second
    float yOffset = 1.0f;                    // lift before the flight: height
    float zOffset = -1.0f;                   // lift before the flight: depth
    engine::AnimationCurve moveUpwardsAC;    // ease of the whole flight timeline
    float moveUpwardsSpeed = 8.0f;           // lift speed, units per second
    float scaleMultiplier = 1.2f;            // uniform size during the lift
    float scaleChangeTime = 0.2f;            // seconds per size change
    float duration = 0.4f;                   // refusal shake, seconds
    float strength = 20.0f;                  // refusal shake, degrees
};

// Authored values of the cover test on each stand.
struct BoxDebugTuning {
    float maxDistance = 2.1f;            // how far above the stand the box travels
    float scale = 0.9f;                  // stand scale multiplier giving the box's half-size
    float checkUnwrapStateTimer = 0.1f;  // start-up delay before the first test, seconds
};

// The spool's place and collider on the stand template (the stand body's collider is the
// scene's), and the sleeve's clip.
struct StandTuning {
    glm::vec3 spoolCenter{0.0f, 0.0f, -0.3f};    // spool, relative to the stand
    glm::vec3 spoolColliderSize{1.8f, 1.6f, 1.6f};
    float unwrapTime = 0.3f;                     // the sleeve's "unwrap" clip, seconds
};

// Authored timings and tap size of the sewing chest (its place and the released spool's
// curve are layout values of the look, data/config/look.json).
struct ChestTuning {
    glm::vec3 colliderSize{2.0f, 2.0f, 2.0f};
    float releaseTime = 0.35f;                   // release moment within the "spawn" clip
    float clipLength = 0.6f;                     // length of the chest's "spawn" clip
    float counterPopScale = 1.3f;                // the counter's "spawn" clip peak scale
    float counterPopTime = 0.25f;
    float releaseEffectSize = 1.8f;              // the release sparkle's side, world units
    glm::vec3 releaseEffectOffset{0.0f, 1.0f, -0.6f};  // from the chest, in its frame
};

// Every authored tuning value of the yarn puzzle (data/config/puzzle.json).
struct PuzzleConfig {
    RollerTuning roller;
    BoxDebugTuning boxDebug;
    StandTuning stand;
    ChestTuning chest;

    // Reads a puzzle tuning file; every value must be present and of its type.
    static DataResult<PuzzleConfig> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<PuzzleConfig> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
