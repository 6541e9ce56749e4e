#pragma once

#include "engine/core/Random.h"
#include "engine/render/FrameSubmission.h"
#include "engine/render/RenderComponent.h"

#include <glm/glm.hpp>

#include <vector>

namespace sk::engine {

// Authored settings of a particle effect (confetti, sparks).
struct ParticleSettings {
    int maxParticles = 200;                     // pool size, fixed at the first Play or Emit
    float duration = 1.0f;                      // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = false;
    float rateOverTime = 0.0f;                  // particles per second while playing
    int burstCount = 30;                        // emitted at the start of each cycle
    glm::vec4 startColor{1.0f};
    glm::vec4 startColor2{1.0f};
    bool randomBetweenColors = false;           // pick each particle's colour between the two
    float startLifetimeMin = 0.8f, startLifetimeMax = 1.2f;
    float startSpeedMin = 2.0f, startSpeedMax = 4.0f;
    float startSizeMin = 0.08f, startSizeMax = 0.14f;
    float endSizeFactor = 0.0f;                 // size at the end of life relative to the start
    float fadeOutFraction = 0.3f;               // last part of the life over which alpha falls to 0
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float drag = 0.0f;                          // velocity lost per second, fraction
    glm::vec3 direction{0.0f, 1.0f, 0.0f};      // emission axis, local to the transform
    float spreadDegrees = 35.0f;                // half-angle of the emission cone
    float spinMin = -6.0f, spinMax = 6.0f;      // radians per second
    ParticleShape shape = ParticleShape::Square;
    uint32_t randomSeed = 0;                    // 0 = one value from the scene's random numbers, at first use
};

// Bursts and streams of camera-facing particles, simulated on the scene clock in a pool
// sized once, so playing never allocates.
class ParticleSystem : public RenderComponent {
public:
    RenderComponentKind RenderKind() const override { return RenderComponentKind::ParticleSystem; }

    ParticleSettings settings;

    void Awake() override;
    void Update() override;

    // Starts (or restarts) emission: the burst at once, then the rate over time.
    void Play();
    // Stops emitting; live particles finish their lives. With clear, they vanish too.
    void Stop(bool clear = false);
    // Whether the effect is emitting or has live particles.
    bool IsPlaying() const { return _emitting || _live > 0; }
    bool IsEmitting() const { return _emitting; }
    // Emits n particles now (as many as the pool has room for); returns how many.
    int Emit(int n);
    // Removes every live particle.
    void Clear() { _live = 0; }
    // Sets the start colour (and turns off the random pick between two colours).
    void SetStartColor(const glm::vec4& color);
    // Restarts the effect's own random numbers from seed (pooled copies vary their pattern).
    void SetRandomSeed(uint32_t seed);

    int ParticleCount() const { return _live; }
    // Pool size (0 until the first Play or Emit).
    int Capacity() const { return static_cast<int>(_particles.size()); }
    // Appends the live particles for drawing.
    void AppendInstances(std::vector<ParticleInstance>& out) const;

    // Advances the simulation by dt seconds (Update calls it with the frame's deltaTime).
    void Simulate(float dt);

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float lifetime;
        float rotation;
        float spin;
    };
    void EnsurePool();
    void Spawn(Particle& p);

    std::vector<Particle> _particles;   // [0, _live) are alive
    int _live = 0;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f;
    Random _random;
    bool _seeded = false;
};

} // namespace sk::engine
