/*
 * Tests particle emission, ageing and colour, with time coming either from a FixedStepDriver
 * running the scene or from direct Simulate calls. Setting a minimum equal to its maximum removes
 * the randomness from that value, and fixed seeds make the rest repeatable. Play emits the burst
 * at once, so particles can be inspected before any time passes.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/FixedStepDriver.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace sk::engine;

namespace {
struct ParticleFixture : testing::Test {
    Scene scene;
    // Settings are assigned before the caller plays or emits, and the object sits at (0, 1, 0),
    // which is where the gravity test expects its particle to start.
    ParticleSystem& Make(const ParticleSettings& s)
    {
        GameObject& go = scene.CreateObject("Sparks");
        go.transform().SetPosition({0, 1, 0});
        ParticleSystem& p = go.AddComponent<ParticleSystem>();
        p.settings = s;
        return p;
    }
};
} // namespace

TEST_F(ParticleFixture, BurstLivesItsLifetimeOnTheSceneClock)
{
    ParticleSettings s;
    s.burstCount = 20;
    s.startLifetimeMin = s.startLifetimeMax = 0.5f;
    s.randomSeed = 9;
    ParticleSystem& p = Make(s);
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(p.ParticleCount(), 20);
    FixedStepDriver driver(scene);
    driver.RunFor(0.4);
    EXPECT_EQ(p.ParticleCount(), 20);
    // The running total is now 0.6 s, past the 0.5 s lifetime.
    driver.RunFor(0.2);
    EXPECT_EQ(p.ParticleCount(), 0);
    driver.RunFor(0.6);   // one cycle of 1 s, not looping: done
    EXPECT_FALSE(p.IsPlaying());

    // Paused game time freezes the particles.
    p.Play();
    scene.SetTimeScale(0.0f);
    driver.RunFor(2.0);
    // Two seconds would outlast the 0.5 s lifetime four times over, so the full count shows that
    // no scaled time reached the particles.
    EXPECT_EQ(p.ParticleCount(), 20);
}

TEST_F(ParticleFixture, GravityPullsAndSizeShrinksOverLife)
{
    ParticleSettings s;
    s.burstCount = 1;
    s.startSpeedMin = s.startSpeedMax = 0.0f;
    s.startSizeMin = s.startSizeMax = 0.2f;
    s.endSizeFactor = 0.0f;
    s.startLifetimeMin = s.startLifetimeMax = 2.0f;
    s.gravity = {0, -10, 0};
    s.randomSeed = 1;
    ParticleSystem& p = Make(s);
    p.Play();
    std::vector<ParticleInstance> out;
    p.AppendInstances(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].position, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(out[0].size, 0.2f);
    for (int i = 0; i < 60; ++i) p.Simulate(1.0f / 60.0f);
    // AppendInstances adds to the vector, so it must be emptied or the old snapshot would remain
    // in front.
    out.clear();
    p.AppendInstances(out);
    ASSERT_EQ(out.size(), 1u);
    // The fall is 10 * 1 * 1 / 2 = 5, and the tolerance leaves room for the error of stepping 60
    // times a second.
    EXPECT_NEAR(out[0].position.y, 1.0f - 5.0f, 0.2f);   // ~ g t^2 / 2 after one second
    EXPECT_NEAR(out[0].size, 0.1f, 1e-3f);               // halfway through life
}

TEST_F(ParticleFixture, PoolIsFixedAndEmitStopsAtCapacity)
{
    ParticleSettings s;
    s.maxParticles = 30;
    s.burstCount = 0;
    s.randomSeed = 3;
    ParticleSystem& p = Make(s);
    EXPECT_EQ(p.Emit(25), 25);
    // Emit returns how many it really spawned; 25 of the 30 slots are taken, so only 5 are left.
    EXPECT_EQ(p.Emit(25), 5);
    EXPECT_EQ(p.ParticleCount(), 30);
    EXPECT_EQ(p.Capacity(), 30);
    p.Stop(true);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleFixture, LoopingRateAndStopKeepLiveParticles)
{
    ParticleSettings s;
    s.looping = true;
    s.duration = 0.5f;
    s.burstCount = 10;
    s.rateOverTime = 20.0f;
    // A 10 s lifetime outlasts the whole test, so the count only reflects what was emitted.
    s.startLifetimeMin = s.startLifetimeMax = 10.0f;
    s.maxParticles = 500;
    s.randomSeed = 4;
    ParticleSystem& p = Make(s);
    p.Play();
    FixedStepDriver driver(scene);
    driver.RunFor(1.0);
    // 10 at start, 10 at each of the two cycle ends, about 20 from the rate.
    EXPECT_NEAR(p.ParticleCount(), 10 + 20 + 20, 2);
    p.Stop();
    const int live = p.ParticleCount();
    driver.RunFor(1.0);
    EXPECT_EQ(p.ParticleCount(), live);
    // A plain Stop ends emission only; the system counts as playing while particles are alive,
    // unlike after Stop(true), which clears them.
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_FALSE(p.IsEmitting());
}

TEST_F(ParticleFixture, ColoursComeFromTheStartColourOrBetweenTwo)
{
    ParticleSettings s;
    s.burstCount = 50;
    s.randomBetweenColors = true;
    s.startColor = {1, 0, 0, 1};
    s.startColor2 = {0, 0, 1, 1};
    s.randomSeed = 8;
    ParticleSystem& p = Make(s);
    p.Play();
    std::vector<ParticleInstance> out;
    p.AppendInstances(out);
    bool varied = false;
    for (const ParticleInstance& i : out) {
        // A blend of red and blue has r = 1 - t and b = t, so the sum stays 1 only if both
        // channels use the same t.
        EXPECT_NEAR(i.color.r + i.color.b, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(i.color.g, 0.0f);
        if (std::abs(i.color.r - out[0].color.r) > 0.05f) varied = true;
    }
    EXPECT_TRUE(varied);

    // Setting a single start colour must also switch off the two-colour blend, or some blue or red
    // would still show.
    p.SetStartColor({0, 1, 0, 1});
    // Clearing first removes the earlier particles, which would otherwise keep their old colours
    // and fail the check below.
    p.Stop(true);
    p.Play();
    out.clear();
    p.AppendInstances(out);
    for (const ParticleInstance& i : out) EXPECT_EQ(i.color, glm::vec4(0, 1, 0, 1));
}

TEST_F(ParticleFixture, SameSeedSameParticles)
{
    ParticleSettings s;
    s.burstCount = 5;
    s.randomSeed = 42;
    ParticleSystem& a = Make(s);
    ParticleSystem& b = Make(s);
    a.Play();
    // Playing a first must not shift the random numbers that b draws, so each system needs its own
    // sequence.
    b.Play();
    std::vector<ParticleInstance> pa, pb;
    a.AppendInstances(pa);
    b.AppendInstances(pb);
    a.Simulate(0.1f);
    b.Simulate(0.1f);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i].size, pb[i].size);
}
