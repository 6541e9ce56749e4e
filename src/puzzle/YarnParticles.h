#pragma once

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "puzzle/PuzzleConfig.h"
#include "util/ParticlePool.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace sk {

// The puzzle's particles, played from two pools: a puff of the yarn's colour where a stitch
// is knitted and a burst in a removed stand's two particle colours. One in the game scene,
// found through the scene's context.
class YarnParticles : public engine::Component {
public:
    using Pool = ParticlePool<engine::ParticleSystem>;

    // The two pools (set by the scene builder before Awake) and where each plays from.
    Pool* knitPuffPool = nullptr;
    Pool* standBurstPool = nullptr;
    glm::vec3 knitPuffOffset{0.0f};
    glm::vec3 standBurstOffset{0.0f};

    // A puff tinted `color` at a stitch's world position (plus the authored offset).
    void KnitPuff(const glm::vec3& at, const glm::vec4& color);
    // Two bursts at a stand's world position, one in each of its particle colours.
    void StandBurst(const glm::vec3& at, const glm::vec4& first, const glm::vec4& second);

    // Awake joins the scene's context; OnDestroy leaves it.
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(Pool* pool, const glm::vec3& at, const glm::vec4& color);

    std::uint32_t _played = 0;
};

// Adds the two pools and the player to `object`, with templates made from `tuning`.
YarnParticles& AddYarnParticles(engine::GameObject& object, const YarnParticleTuning& tuning);

} // namespace sk
