#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/tween/AnimationCurve.h"
#include "util/DataError.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// One step of a scale timeline: reach `scale` in `time` seconds.
struct ScaleStep {
    glm::vec3 scale{1.0f};
    float time = 0.1f;
};

// The finer motion of a spool: the refusal's hop and shake, the cover's wiggle, the turn in
// flight and the pauses around knitting.
struct RollerMotion {
    float refuseLiftMin = 0.1f;           // a refused spool hops up by a random height in this range
    float refuseLiftMax = 0.45f;
    float refuseLiftShare = 0.5f;         // the hop takes this share of the shake's duration
    float refuseSettleTime = 0.1f;        // back to rest height and rotation after the hop, seconds
    std::int32_t shakeVibrato = 10;       // the refusal shake's vibrato and randomness (degrees)
    float shakeRandomness = 90.0f;
    std::int32_t coverWiggleVibrato = 8;  // the same for a tapped cover's wiggle
    float coverWiggleRandomness = 0.0f;
    float turnRoll = 180.0f;              // degrees a turned spool rolls in flight (either way)
    float knitStartPause = 0.1f;          // wait before the first stitch beyond the routine's delay, seconds
    float releasedFlightPad = 0.1f;       // added to a released spool's flight when the panel's drop lasts longer
};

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
    float scaleMultiplier = 1.2f;            // size during the lift
    glm::vec3 liftStretch{1.0f};             // per axis, times scaleMultiplier: the lift's stretch
    std::vector<ScaleStep> pickSquash{{{1.15f, 0.85f, 1.0f}, 0.1f}};  // before the lift
    std::vector<ScaleStep> landSquash;       // on landing at the knitting spot, then back to rest
    float landSettleTime = 0.08f;            // the landing's last step, back to rest scale
    float scaleChangeTime = 0.2f;            // seconds per size change
    float duration = 0.4f;                   // refusal shake, seconds
    float strength = 20.0f;                  // refusal shake, degrees
    float coverWiggleTime = 0.35f;           // a tapped cover's wiggle, seconds
    float coverWiggleStrength = 12.0f;       // its swing, degrees
    RollerMotion motion;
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
    glm::vec3 releaseBob{1.12f, 0.9f, 1.12f};   // the chest's scale at the release moment
    float counterPopScale = 1.3f;                // the counter's "spawn" clip peak scale
    float counterPopTime = 0.25f;
    float releaseEffectSize = 1.8f;              // the release sparkle's side, world units
    glm::vec3 releaseEffectOffset{0.0f, 1.0f, -0.6f};  // from the chest, in its frame
};

// A pooled particle effect: its settings, how many copies the pool starts with, how long a
// played copy stays out (real seconds) and where it plays relative to the asked point.
struct ParticleEffectTuning {
    engine::ParticleSettings settings;
    std::int32_t poolSize = 8;
    float lifetime = 1.0f;
    glm::vec3 offset{0.0f};
};

// The puzzle's particles: a puff of the yarn's colour at each knitting step, and a burst in
// a removed stand's two particle colours.
struct YarnParticleTuning {
    ParticleEffectTuning knitPuff;
    ParticleEffectTuning standBurst;
};

// Every authored tuning value of the yarn puzzle (data/config/puzzle.json).
struct PuzzleConfig {
    RollerTuning roller;
    BoxDebugTuning boxDebug;
    StandTuning stand;
    ChestTuning chest;
    YarnParticleTuning particles;

    // Reads a puzzle tuning file; every value must be present and of its type.
    static DataResult<PuzzleConfig> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<PuzzleConfig> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
