// The puzzle's feel: squash and stretch of a taken spool, the puffs where yarn is knitted and
// the burst where a stand is removed.
#include "PuzzleFixture.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "puzzle/YarnParticles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace sk::testing {
namespace {

using C = ColorTypes;

// Pooled copies of one effect ("KnitPuff", "StandBurst") that have live particles.
std::vector<const engine::ParticleSystem*> Live(const PuzzleFixture& f, std::string_view effect) {
    std::vector<const engine::ParticleSystem*> out;
    const YarnParticles* particles = f.game.scene->context().Get<YarnParticles>();
    // A scene without the effects component yields an empty list, which looks the same as no live
    // effect. The particle test therefore asserts that the component exists first.
    if (!particles) return out;
    const engine::Transform& holder = particles->transform();
    for (int i = 0; i < holder.childCount(); ++i) {
        const engine::GameObject& copy = holder.GetChild(i)->gameObject();
        const auto* system = copy.GetComponent<engine::ParticleSystem>();
        // Pooled copies stay children of the effects object between uses, so the name alone is not
        // enough; the particle count separates those in use from the idle ones.
        if (system && copy.Name() == effect && system->ParticleCount() > 0) out.push_back(system);
    }
    return out;
}

TEST(SquashAndStretch, APickSquashesTheLiftStretchesTheLandingSquashesAndEndsAtRestScale) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Blue, C::Red, {0, 0, 0}), Stand(C::Green, C::Yellow, {3, 0, 0})}, C::Blue));
    Roller& roller = *f.StandAt(0).GetRoller();
    engine::Transform& spool = roller.transform();
    // The rest scale is copied before the tap, because the exact comparison at the end needs the
    // value from before the animation began.
    const glm::vec3 rest = spool.LocalScale();
    f.Tap(f.StandAt(0));
    ASSERT_TRUE(roller.isCurrentlyMoving);

    // Wide and short (x and z over y), then tall and narrow, before it lands.
    float squash = 1.0f, stretch = 1.0f;
    for (int frame = 0; frame < 240 && roller.isCurrentlyMoving; ++frame) {
        const glm::vec3 s = spool.LocalScale();
        // Height over width gives one number for both shapes: below 1 is squashed, above 1 is
        // stretched. A height of 0.9 over a width of 1.1 gives about 0.82, which passes the 0.85
        // limit. The extremes are kept because the frame on which a peak falls is not fixed here.
        squash = std::min(squash, s.y / s.x);
        stretch = std::max(stretch, s.y / s.x);
        EXPECT_FLOAT_EQ(s.x, s.z) << "length and depth keep together";
        f.StepFrames(1);
    }
    // The loop also stops after 240 frames, so this tells a landing from a spool still in flight.
    ASSERT_FALSE(roller.isCurrentlyMoving) << "the spool landed";
    EXPECT_LT(squash, 0.85f);
    EXPECT_GT(stretch, 1.15f);

    // The landing squashes again, then settles at exactly the rest scale while it knits.
    float landing = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        const glm::vec3 s = spool.LocalScale();
        // The scale is read before stepping, so the frame on which the spool landed counts towards
        // the minimum too.
        landing = std::min(landing, s.y / s.x);
        f.StepFrames(1);
    }
    EXPECT_LT(landing, 0.8f);
    // This comparison is exact, with no tolerance, so a scale left slightly off by the animation
    // would fail.
    EXPECT_EQ(spool.LocalScale(), rest);
    EXPECT_GT(roller.KnitsPlaced(), 0);
}

// The two colours of the tapped stand and whether it is a rainbow spool. The name becomes the
// suffix of the test's name, so it must be unique and made of letters and digits.
struct ParticleCase {
    const char* name;
    C first, second;
    bool wild;
};

class YarnParticlesTest : public ::testing::TestWithParam<ParticleCase> {};

TEST_P(YarnParticlesTest, KnittingPuffsInTheYarnsColoursAndARemovedStandBurstsInItsTwo) {
    const ParticleCase& c = GetParam();
    PuzzleFixture f;
    // The level opens on the first colour, so the tapped stand is accepted. The second stand stays
    // behind, which makes the drop from two stands to one the sign that the knitted one has gone.
    f.Play(Level({Stand(c.first, c.second, {0, 0, 0}, true, c.wild), Stand(C::Green, C::Yellow, {3, 0, 0})}, c.first));
    ASSERT_NE(f.game.scene->context().Get<YarnParticles>(), nullptr);
    const PuzzleConfig& config = f.game.data.puzzle;
    Roller& roller = *f.StandAt(0).GetRoller();
    // The position is copied now, since the stand no longer exists when the bursts are compared
    // with it.
    const glm::vec3 standAt = f.StandAt(0).transform().Position();
    f.Tap(f.StandAt(0));
    EXPECT_TRUE(Live(f, "KnitPuff").empty()) << "nothing before the first stitch";

    // Every knitting step puffs at its newest stitch, in that stitch's colour.
    std::vector<glm::vec4> puffColors;
    int placed = 0;
    for (int frame = 0; frame < 600 && f.Stands().size() == 2; ++frame) {
        f.StepFrames(1);
        if (roller.KnitsPlaced() == placed || f.Stands().size() != 2) continue;
        placed = roller.KnitsPlaced();
        const Knit& newest = *f.KnittedStitches().back();
        const std::vector<const engine::ParticleSystem*> puffs = Live(f, "KnitPuff");
        const auto at = std::find_if(puffs.begin(), puffs.end(), [&](const engine::ParticleSystem* p) {
            const glm::vec3 d = p->transform().Position() - (newest.transform().Position() + config.particles.knitPuff.offset);
            // Height is left out of the match: a puff counts when it agrees with the stitch plus
            // the configured offset in x and z.
            return std::abs(d.x) < 1e-4f && std::abs(d.z) < 1e-4f;
        });
        ASSERT_NE(at, puffs.end()) << "a puff at the stitch placed after " << placed;
        // The colour is stored by value, because a pooled copy can be given another colour when it
        // is used again.
        puffColors.push_back((*at)->settings.startColor);
        // Rainbow stitches share one rainbow material, so their own main colour says nothing about
        // the puff. Those puffs are judged by their variety after the loop.
        if (!c.wild) {
            EXPECT_EQ((*at)->settings.startColor, PuzzleFixture::ColorOf(newest));
        }
    }
    ASSERT_EQ(f.Stands().size(), 1u) << "the knitted stand was removed";
    ASSERT_GE(puffColors.size(), 5u);
    // Colours are compared exactly, so two puffs count as one colour just when their four
    // components are identical.
    std::vector<glm::vec4> distinct;
    for (const glm::vec4& color : puffColors)
        if (std::find(distinct.begin(), distinct.end(), color) == distinct.end()) distinct.push_back(color);
    if (c.wild) {
        EXPECT_GE(distinct.size(), 5u) << "a rainbow spool's puffs run through the palette";
    } else {
        EXPECT_EQ(distinct.size(), 2u) << "one colour per half of the spool";
    }

    // The removal bursts where the stand stood, once in each of its colours (a rainbow stand
    // keeps its two).
    const std::vector<const engine::ParticleSystem*> bursts = Live(f, "StandBurst");
    // The loop ends on the frame in which the stand leaves the list, so the bursts are looked up
    // while their particles are still alive.
    ASSERT_EQ(bursts.size(), 2u);
    std::vector<glm::vec4> burstColors;
    for (const engine::ParticleSystem* burst : bursts) {
        EXPECT_EQ(burst->transform().Position(), standAt + config.particles.standBurst.offset);
        burstColors.push_back(burst->settings.startColor);
    }
    // The order of the bursts is left open. With two bursts and two different colours, finding
    // both colours means one burst for each.
    EXPECT_TRUE(std::find(burstColors.begin(), burstColors.end(), f.Main(c.first)) != burstColors.end());
    EXPECT_TRUE(std::find(burstColors.begin(), burstColors.end(), f.Main(c.second)) != burstColors.end());

    // Every copy goes back to its pool once its time is out.
    const YarnParticles& particles = *f.game.scene->context().Get<YarnParticles>();
    // Waiting for the longer of the two lifetimes plus a tenth of a second covers whichever effect
    // started last.
    f.Run(std::max(config.particles.knitPuff.lifetime, config.particles.standBurst.lifetime) + 0.1);
    EXPECT_EQ(particles.knitPuffPool->PendingCount(), 0);
    EXPECT_EQ(particles.standBurstPool->PendingCount(), 0);
    // The spare count may exceed the configured size, since a pool can have grown while many puffs
    // were alive at once; it must not end up smaller.
    EXPECT_GE(particles.knitPuffPool->SpareCount(), config.particles.knitPuff.poolSize);
    EXPECT_GE(particles.standBurstPool->SpareCount(), config.particles.standBurst.poolSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, YarnParticlesTest,
                         ::testing::Values(ParticleCase{"TwoColours", C::Blue, C::Red, false},
                                           ParticleCase{"Rainbow", C::Navy, C::Pink, true}),
                         [](const ::testing::TestParamInfo<ParticleCase>& info) { return info.param.name; });

} // namespace
} // namespace sk::testing
