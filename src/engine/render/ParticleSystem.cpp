/*
 * Simulates particles in a fixed pool whose first _live entries are alive. Play starts a cycle
 * with a burst, and Simulate then ages and moves the live particles before emitting new ones by
 * rate and by cycle. Spawn fills one slot from the settings and the transform, and AppendInstances
 * turns the live range into draw data. Every emission goes through Emit, which prepares the pool
 * and the seed and stops when the pool is full.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace sk::engine {

void ParticleSystem::Awake()
{
    // The pool and the random seed are fixed on first use, so settings made right after
    // AddComponent still apply.
    if (settings.playOnAwake) Play();
}

void ParticleSystem::EnsurePool()
{
    // A pool that has been sized keeps its size, so later changes to maxParticles have no effect.
    if (_particles.empty()) _particles.resize(static_cast<size_t>(std::max(settings.maxParticles, 0)));
    if (!_seeded) {
        _random.Seed(settings.randomSeed != 0 ? settings.randomSeed : scene().random().NextUInt());
        _seeded = true;
    }
}

void ParticleSystem::Update()
{
    Simulate(time().deltaTime);
}

void ParticleSystem::Play()
{
    EnsurePool();
    _emitting = true;
    _cycleTime = 0.0f;
    _emitCarry = 0.0f;
    Emit(settings.burstCount);
}

void ParticleSystem::Stop(bool clear)
{
    _emitting = false;
    // Dropping the count is enough, since slots past _live are overwritten by Spawn before they
    // are read.
    if (clear) _live = 0;
}

void ParticleSystem::SetStartColor(const glm::vec4& color)
{
    settings.startColor = color;
    settings.randomBetweenColors = false;
}

void ParticleSystem::SetRandomSeed(uint32_t seed)
{
    _random.Seed(seed);
    // Marks the seed as chosen so that EnsurePool does not replace it on first use.
    _seeded = true;
}

int ParticleSystem::Emit(int n)
{
    EnsurePool();
    int emitted = 0;
    while (emitted < n && _live < static_cast<int>(_particles.size())) {
        Spawn(_particles[static_cast<size_t>(_live++)]);
        ++emitted;
    }
    return emitted;
}

// The random draws happen in a fixed order, so reordering them changes the pattern a given seed
// produces.
void ParticleSystem::Spawn(Particle& p)
{
    const ParticleSettings& s = settings;
    const Transform& t = transform();
    // A direction inside the cone around the emission axis.
    glm::vec3 axis = t.TransformDirection(glm::length(s.direction) > 0.0f ? glm::normalize(s.direction) : glm::vec3(0, 1, 0));
    const float spread = glm::radians(std::clamp(s.spreadDegrees, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's solid
    // angle. With a spread of 90 degrees, a draw of 0.5 gives cosine 0.5, which is 60 degrees off
    // the axis.
    const float cosTheta = 1.0f - _random.Value() * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = _random.Value() * 6.2831853f;
    // The reference must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero and could not be normalized.
    const glm::vec3 ref = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, ref));
    const glm::vec3 v = glm::cross(axis, u);
    const glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    p.position = t.Position();
    p.velocity = dir * _random.Range(s.startSpeedMin, s.startSpeedMax);
    p.color = s.randomBetweenColors ? glm::mix(s.startColor, s.startColor2, _random.Value()) : s.startColor;
    p.size = _random.Range(s.startSizeMin, s.startSizeMax);
    p.age = 0.0f;
    // The floor keeps the division by lifetime in AppendInstances valid.
    p.lifetime = std::max(_random.Range(s.startLifetimeMin, s.startLifetimeMax), 1e-3f);
    p.rotation = _random.Value() * 6.2831853f;
    p.spin = _random.Range(s.spinMin, s.spinMax);
}

void ParticleSystem::Simulate(float dt)
{
    if (dt <= 0.0f) return;
    const ParticleSettings& s = settings;
    // Age and move; dead particles swap with the last live one (order does not matter).
    const float keep = std::clamp(1.0f - s.drag * dt, 0.0f, 1.0f);
    for (int i = 0; i < _live;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put so that the particle moved into this slot is also advanced in
            // this step.
            p = _particles[static_cast<size_t>(--_live)];
            continue;
        }
        // Since keep is clamped at 0, a long step with strong drag stops a particle instead of
        // reversing it.
        p.velocity = (p.velocity + s.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!_emitting) return;
    _cycleTime += dt;
    if (s.rateOverTime > 0.0f) {
        // The fraction carries over between steps: at 30 per second and steps of 0.025, each adds
        // 0.75, so four steps emit 0, 1, 1 and 1.
        _emitCarry += s.rateOverTime * dt;
        const int n = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
    }
    if (_cycleTime >= s.duration) {
        if (s.looping) {
            // Keeps the time past the cycle's end, so loops do not drift.
            _cycleTime = std::fmod(_cycleTime, std::max(s.duration, 1e-3f));
            Emit(s.burstCount);
        } else {
            _emitting = false;
        }
    }
}

void ParticleSystem::AppendInstances(std::vector<ParticleInstance>& out) const
{
    const ParticleSettings& s = settings;
    for (int i = 0; i < _live; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        const float life = p.age / p.lifetime;
        ParticleInstance inst;
        inst.position = p.position;
        inst.size = p.size * glm::mix(1.0f, s.endSizeFactor, life);
        inst.color = p.color;
        const float fadeStart = 1.0f - std::clamp(s.fadeOutFraction, 0.0f, 1.0f);
        // With a fade fraction of 0.3 the fade starts at 0.7, and at life 0.85 alpha is halved.
        if (life > fadeStart && fadeStart < 1.0f) inst.color.a *= 1.0f - (life - fadeStart) / (1.0f - fadeStart);
        inst.rotation = p.rotation;
        inst.shape = s.shape;
        out.push_back(inst);
    }
}

} // namespace sk::engine
