/*
 * Tests a pool whose copies are started and stopped instead of being activated and deactivated. A
 * small fake component covers the play and stop calls and the timed return; the engine's own
 * particle system serves the last test, where the order of moving, setting up and playing a copy
 * decides what is emitted. Spare copies stay active in the scene, so whether one is in use shows
 * in its playing state.
 */
#include "util/ParticlePool.h"

#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace sk;
using namespace sk::engine;

namespace {

// Stands in for the renderer's particle system.
class FakeParticles : public Component {
public:
    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }

private:
    bool _playing = true;  // plays on creation, like an authored system
};

struct PoolFixture {
    Scene scene;
    GameObject& holder = scene.CreateObject("effects");
    ParticlePool<FakeParticles>* pool = nullptr;

    explicit PoolFixture(int size) {
        Template effect;
        effect.name = "confetti";
        effect.With<FakeParticles>();
        scene.BuildBatch([&] {
            pool = &holder.AddComponent<ParticlePool<FakeParticles>>();
            pool->poolSize = size;
            pool->poolObject = effect;
            pool->poolParent = &holder.transform();
        });
    }
};

}  // namespace

TEST(ParticlePoolTest, CopiesAreStoppedNotDeactivated) {
    PoolFixture f(2);
    ASSERT_EQ(f.holder.transform().childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        GameObject& copy = f.holder.transform().GetChild(i)->gameObject();
        EXPECT_TRUE(copy.ActiveSelf());
        // The fake starts out playing, so a false here means the pool stopped it.
        EXPECT_FALSE(copy.GetComponent<FakeParticles>()->IsPlaying());
    }
    FakeParticles* p = f.pool->GetObjectFromPool();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsPlaying());
    p->transform().SetPosition({1, 1, 1});
    f.pool->SendToPool(p);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->transform().Position(), glm::vec3(1, 1, 1));
}

TEST(ParticlePoolTest, PlayParticleReturnsAfterFourRealSecondsEvenWhenPaused) {
    PoolFixture f(1);
    f.scene.SetTimeScale(0.0f);
    FakeParticles* p = f.pool->PlayParticle({3, 0, 0});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform().Position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(f.pool->SpareCount(), 0);
    // 239 steps make about 3.983 s, still inside the four seconds; the two further steps reach
    // about 4.017 s. With the time scale at 0, the count cannot come from scaled time.
    for (int i = 0; i < 239; ++i) f.scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(p->IsPlaying());
    f.scene.Step(1.0f / 60.0f);
    f.scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(f.pool->SpareCount(), 1);
}

TEST(ParticlePoolTest, EmptyPoolMakesAPlayingCopy) {
    PoolFixture f(0);
    FakeParticles* p = f.pool->GetObjectFromPool();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->transform().Parent(), &f.holder.transform());
}

TEST(ParticlePoolTest, PlayParticleBurstsWhereAndInTheColourItWasAskedFor) {
    Scene scene;
    GameObject& holder = scene.CreateObject("effects");
    // Away from the target, so particles emitted before the copy is moved would show up around x =
    // -5.
    holder.transform().SetPosition({-5, 0, 0});
    Template effect;
    effect.name = "burst";
    effect.With<ParticleSystem>([](ParticleSystem& p) {
        p.settings.burstCount = 4;
        p.settings.maxParticles = 4;
        // Without speed the particles stay where they were emitted, so positions can be compared
        // exactly.
        p.settings.startSpeedMin = p.settings.startSpeedMax = 0.0f;
        p.settings.randomSeed = 3;
    });
    ParticlePool<ParticleSystem>* pool = nullptr;
    scene.BuildBatch([&] {
        pool = &holder.AddComponent<ParticlePool<ParticleSystem>>();
        pool->poolSize = 1;
        pool->poolObject = effect;
        pool->poolParent = &holder.transform();
    });
    const glm::vec4 red(1, 0, 0, 1);
    // The callback has to run before the burst: a colour set afterwards would come too late for
    // particles that already took their start colour.
    ParticleSystem* p = pool->PlayParticle({2, 1, 0}, [&](ParticleSystem& system) { system.SetStartColor(red); });
    ASSERT_NE(p, nullptr);
    std::vector<ParticleInstance> burst;
    p->AppendInstances(burst);
    ASSERT_EQ(burst.size(), 4u);
    for (const ParticleInstance& particle : burst) {
        EXPECT_EQ(particle.position, glm::vec3(2, 1, 0)) << "not where the copy was before";
        EXPECT_EQ(particle.color, red);
    }
}
