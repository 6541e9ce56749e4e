/*
 * Plays tinted particle effects from two pools and builds those pools on a scene object.
 * AddYarnParticles wires the pools and offsets; KnitPuff and StandBurst then go through Play,
 * which recolours and reseeds the system it gets from the pool. Both effects share one play count.
 */
#include "puzzle/YarnParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace sk {

void YarnParticles::Awake() { sceneContext().Set(this); }

void YarnParticles::OnDestroy() { sceneContext().Clear(this); }

void YarnParticles::KnitPuff(const glm::vec3& at, const glm::vec4& color) { Play(knitPuffPool, at + knitPuffOffset, color); }

void YarnParticles::StandBurst(const glm::vec3& at, const glm::vec4& first, const glm::vec4& second) {
    Play(standBurstPool, at + standBurstOffset, first);
    Play(standBurstPool, at + standBurstOffset, second);
}

void YarnParticles::Play(Pool* pool, const glm::vec3& at, const glm::vec4& color) {
    // A missing pool returns before the count moves, so a skipped effect uses up no seed.
    if (!pool) return;
    // Each play draws its own pattern, from the effect's seed and a count, so the game's
    // random numbers are left alone.
    const std::uint32_t play = _played++;
    // The colour is captured by reference, so this callback must run before PlayParticle returns.
    pool->PlayParticle(at, [&color, play](engine::ParticleSystem& system) {
        system.SetStartColor(color);
        // With a settings seed of 10, counts 0, 1 and 2 give seeds 10, 11 and 12.
        system.SetRandomSeed(system.settings.randomSeed + play);
    });
}

namespace {

YarnParticles::Pool& AddPool(engine::GameObject& object, const char* name, const ParticleEffectTuning& tuning) {
    auto& pool = object.AddComponent<YarnParticles::Pool>();
    pool.poolSize = tuning.poolSize;
    pool.particleLifetime = tuning.lifetime;
    pool.poolParent = &object.transform();
    pool.poolObject.name = name;
    // The settings are captured by copy, so the template does not depend on the tuning's lifetime.
    pool.poolObject.With<engine::ParticleSystem>(
        [settings = tuning.settings](engine::ParticleSystem& system) { system.settings = settings; });
    return pool;
}

} // namespace

YarnParticles& AddYarnParticles(engine::GameObject& object, const YarnParticleTuning& tuning) {
    auto& particles = object.AddComponent<YarnParticles>();
    particles.knitPuffPool = &AddPool(object, "KnitPuff", tuning.knitPuff);
    particles.standBurstPool = &AddPool(object, "StandBurst", tuning.standBurst);
    particles.knitPuffOffset = tuning.knitPuff.offset;
    particles.standBurstOffset = tuning.standBurst.offset;
    return particles;
}

} // namespace sk
