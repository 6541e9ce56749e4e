/*
 * Drives a TweenManager by hand and checks the values it writes and the callbacks it fires. Time
 * moves only through Update, which takes the scaled game delta first and the real delta second, so
 * expected results can be worked out from the steps given. Tests build tweens on the fixture's
 * float or on locals, step the clock, then compare values, logs and handles. Steps such as 0.25
 * and 0.5 are exact in binary, which lets many checks demand equality. Callbacks capture handles
 * and counters by reference, so these are declared before the tween that uses them.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/AnimationCurve.h"

namespace sk::engine {
namespace {

// A float animated through getter and setter, with a log of callback events.
struct TweenFixture : ::testing::Test {
    TweenManager tweens;
    float value = 0.0f;
    std::vector<std::string> log;

    // The closures read and write the member when the tween runs, so a test can change value after
    // creating the tween and still affect where it starts.
    Tween FloatTo(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Feeds the same delta to both clocks. Tests that must tell game time from real time call
    // Update directly. Step(0.25f, 4) is four updates, not one of a second, so per-frame callbacks
    // run four times.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            tweens.Update(dt, dt);
        }
    }
};

using TweenManagerTest = TweenFixture;

TEST_F(TweenManagerTest, ValueFollowsTheEasedInterpolationAndEndsExactly) {
    struct Case {
        Ease ease;
        float start;
        float end;
    };
    const Case cases[] = {
        {Ease::Linear, 0.0f, 10.0f},
        {Ease::InQuad, 2.0f, -6.0f},
        {Ease::OutBack, 1.0f, 4.0f},
        {Ease::InOutSine, 0.3f, 0.7f},
    };
    for (const Case& c : cases) {
        value = c.start;
        int completions = 0;
        FloatTo(c.end, 2.0f).SetEase(c.ease).OnComplete([&] { ++completions; });
        // Stops at frame 7, which is 1.75 s of 2 s, so that the completion count can be checked
        // while the tween is still running.
        for (int frame = 1; frame < 8; ++frame) {
            Step(0.25f);
            // Each 0.25 s step is an eighth of the 2 s duration: frame 3 gives t = 0.375.
            const float t = static_cast<float>(frame) * 0.125f;
            EXPECT_NEAR(value, c.start + (c.end - c.start) * Evaluate(c.ease, t), 1e-5f)
                << "ease " << static_cast<int>(c.ease) << " frame " << frame;
        }
        EXPECT_EQ(completions, 0);
        Step(0.25f);
        // Interpolating with a factor of 1 could round, as 0.3 + (0.7 - 0.3) may, so equality here
        // needs the end value itself to be written.
        EXPECT_EQ(value, c.end);  // exact, not merely close
        EXPECT_EQ(completions, 1);
        // Four more updates past the end would expose a tween that completes again or stays in the
        // list.
        Step(0.25f, 4);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(TweenManagerTest, CompletesInTheFrameThatReachesTheEndDespiteRounding) {
    int completions = 0;
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Step(0.1f, 10);  // ten 0.1 steps sum to slightly less than 1 in floats
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
    FloatTo(1.0f, 1.0f);
    Step(0.5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);

    tweens.SetDefaultEase(Ease::Linear);
    value = 0.0f;
    // The first tween is only half done and writes the same float, so it has to go before the
    // second one is measured.
    tweens.KillAll();
    FloatTo(1.0f, 1.0f);
    Step(0.25f);
    // Linear gives 0.25 at a quarter of the time, where OutQuad would give 0.4375.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenManagerTest, StartValueIsCapturedWhenTheDelayEnds) {
    value = 0.0f;
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    value = 6.0f;  // changed during the delay
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    // The clock reaches 0.75 s, and the part beyond the 0.5 s delay is carried into the tween
    // instead of being lost.
    Step(0.5f);  // 0.25 s past the delay
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    // Starting from 6 gives 6 + 4 * 0.25 = 7. A start value taken at creation, 0, would give 2.5.
    EXPECT_FLOAT_EQ(value, 6.0f + 4.0f * 0.25f);
}

TEST_F(TweenManagerTest, OnStartFiresOnceAfterTheDelayBeforeTheFirstUpdate) {
    FloatTo(1.0f, 1.0f)
        .SetDelay(0.5f)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); });
    Step(0.25f);
    EXPECT_TRUE(log.empty());
    // The first of these steps lands exactly on the end of the delay, which already counts as
    // started: it logs both start and update. The second step logs only another update.
    Step(0.25f, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update"}));
}

// At 1.25 s the tween is a quarter into its second loop, so Restart shows 0.25 and Yoyo, running
// backwards, 0.75. A finished Yoyo rests at 0 after an even number of loops and at 1 after an odd
// number. The endless cases have run ten whole loops at 10 s and stand at the beginning of a
// forward one, hence 0.
TEST_F(TweenManagerTest, LoopsRestartYoyoAndEndless) {
    struct Case {
        int loops;
        LoopType type;
        float at1_25;      // value after 1.25 s of a 0 -> 1 linear tween of 1 s
        float finalValue;  // after 10 s
        bool completes;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 0.25f, 1.0f, true},
        {2, LoopType::Yoyo, 0.75f, 0.0f, true},
        {3, LoopType::Yoyo, 0.75f, 1.0f, true},
        {-1, LoopType::Restart, 0.25f, 0.0f, false},
        {-1, LoopType::Yoyo, 0.75f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // An endless tween from the previous case would otherwise keep writing the same float.
        tweens.KillAll();
        value = 0.0f;
        int completions = 0;
        Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        Step(0.25f, 5);
        EXPECT_FLOAT_EQ(value, c.at1_25) << "loops " << c.loops;
        // 35 more steps make 40 in all, or 10 s.
        Step(0.25f, 35);
        EXPECT_NEAR(value, c.finalValue, 1e-6f) << "loops " << c.loops;
        EXPECT_EQ(completions, c.completes ? 1 : 0) << "loops " << c.loops;
        EXPECT_EQ(t.IsActive(), !c.completes);
    }
}

TEST_F(TweenManagerTest, RealTimeTweensIgnoreTheTimeScale) {
    float gameValue = 0.0f;
    float realValue = 0.0f;
    tweens.To(&gameValue, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To(&realValue, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    tweens.Update(0.0f, 0.5f);  // time scale 0
    EXPECT_EQ(gameValue, 0.0f);
    EXPECT_FLOAT_EQ(realValue, 0.5f);
    // Unequal deltas show which clock each tween reads: the game tween goes from 0 to 0.25 and the
    // real one from 0.5 to 0.625.
    tweens.Update(0.25f, 0.125f);
    EXPECT_FLOAT_EQ(gameValue, 0.25f);
    EXPECT_FLOAT_EQ(realValue, 0.625f);
}

TEST_F(TweenManagerTest, KillWithAndWithoutCompleting) {
    Tween plain = FloatTo(10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { log.push_back("plain complete"); })
                      .OnKill([&] { log.push_back("plain kill"); });
    Step(0.5f);
    // A plain Kill leaves the value where the last update put it and fires OnKill but not
    // OnComplete.
    plain.Kill();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(plain.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);

    float other = 0.0f;
    Tween completed = tweens.To(&other, 3.0f, 1.0f)
                          .SetDelay(5.0f)
                          .OnComplete([&] { log.push_back("completed complete"); })
                          .OnKill([&] { log.push_back("completed kill"); });
    // Completing skips the 5 s delay and writes the end value, although no update has run since
    // the tween was made.
    completed.Kill(true);  // before it even started
    EXPECT_EQ(other, 3.0f);
    EXPECT_FALSE(completed.IsActive());
    // OnComplete comes before OnKill when a kill also completes.
    EXPECT_EQ(log, (std::vector<std::string>{"plain kill", "completed complete", "completed kill"}));
}

TEST_F(TweenManagerTest, KillingFromCallbacksIsSafe) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Tween tb;
    Tween tc;
    // a kills itself from its own update, then kills b (later in the list) and c.
    Tween ta;
    // The handles are captured by reference because tb and tc are assigned only after this
    // callback is created; captured by value they would still be empty.
    ta = tweens.To(&a, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        ta.Kill();
        tb.Kill();
        tc.Kill(true);
    });
    tb = tweens.To(&b, 1.0f, 1.0f).OnUpdate([&] { log.push_back("b updated"); });
    tc = tweens.To(&c, 2.0f, 1.0f).OnComplete([&] { log.push_back("c complete"); });
    Step(0.25f);
    // The value is written before OnUpdate runs, so the tween that kills itself keeps this frame's
    // 0.25.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 0.0f);  // killed before its turn in this frame
    EXPECT_EQ(c, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c complete"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Two more seconds would reveal a killed tween that is still being advanced.
    Step(0.25f, 8);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(TweenManagerTest, CompletingFromOwnCallbacksFiresOnCompleteOnce) {
    int completions = 0;
    Tween t;
    // The kill inside OnComplete re-enters a completion already under way. It has to be a no-op,
    // or the callback would call itself again and the count would pass 1.
    t = FloatTo(4.0f, 1.0f).OnUpdate([&] { t.Kill(true); }).OnComplete([&] {
        ++completions;
        t.Kill(true);
    });
    Step(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(t.IsActive());
}

// The list is emptied while Update is walking it. The first tween has already written its value,
// while the second, whose turn had not come, stays at 0.
TEST_F(TweenManagerTest, KillAllFromACallbackStopsEveryTween) {
    float a = 0.0f;
    float b = 0.0f;
    tweens.To(&a, 1.0f, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    tweens.To(&b, 1.0f, 1.0f);
    Step(0.25f);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, TweensCreatedInCallbacksStartInTheNextUpdate) {
    float second = 0.0f;
    Tween created;
    FloatTo(1.0f, 0.25f).OnComplete([&] {
        created = tweens.To(&second, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    // The 0.25 s tween completes in this step and creates the second one in the middle of the
    // update. Advancing the newcomer in the same pass would give it an elapsed time of 0.25
    // instead of 0.
    Step(0.25f);
    EXPECT_TRUE(created.IsActive());
    EXPECT_EQ(second, 0.0f);
    EXPECT_FLOAT_EQ(created.Elapsed(), 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

// Both 0.5 s calls need two steps of 0.25 on their own clock. While the game delta is 0, only the
// real one counts down and fires on the second update; the game call needs the two updates after
// that. A delay of 0 still waits for an update, but fires even if that update's game delta is 0.
TEST_F(TweenManagerTest, DelayedCallsFollowTheirClock) {
    tweens.DelayedCall(0.5f, [&] { log.push_back("game"); });
    tweens.DelayedCall(0.5f, [&] { log.push_back("real"); }, true);
    tweens.DelayedCall(0.0f, [&] { log.push_back("zero"); });
    EXPECT_TRUE(log.empty());  // never synchronously
    tweens.Update(0.0f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
    tweens.Update(0.0f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "real"}));
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(log.size(), 2u);
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "real", "game"}));
    // A long step after the last call shows that each call fires once and does not repeat.
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenManagerTest, PausedDelayedCallWaitsUntilPlayed) {
    int calls = 0;
    Tween call = tweens.DelayedCall(0.5f, [&] { ++calls; });
    Step(0.25f);
    call.Pause();
    EXPECT_FALSE(call.IsPlaying());
    Step(1.0f);
    EXPECT_EQ(calls, 0);
    call.Play();
    // Pausing keeps the 0.25 s already counted, so another 0.25 s reaches 0.5. The second spent
    // paused adds nothing.
    Step(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenManagerTest, PauseAllAndPlayAll) {
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.PauseAll();
    Step(0.5f);
    EXPECT_EQ(value, 0.0f);
    tweens.PlayAll();
    Step(0.5f);
    // Paused time is not made up: a full second of updates has passed, yet the tween is only half
    // done.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenManagerTest, KillCompleteAndIsTweeningByTarget) {
    // These ints serve only as addresses to group tweens by; their values are never read or
    // changed.
    int targetA = 0;
    int targetB = 0;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b = 0.0f;
    tweens.To(&a1, 1.0f, 1.0f).SetTarget(&targetA);
    tweens.To(&a2, 2.0f, 1.0f).SetTarget(&targetA);
    tweens.To(&b, 3.0f, 1.0f).SetTarget(&targetB);
    EXPECT_TRUE(tweens.IsTweening(&targetA));
    // Complete and Kill return how many tweens they matched: two for targetA here, one for targetB
    // below.
    EXPECT_EQ(tweens.Complete(&targetA), 2);
    EXPECT_EQ(a1, 1.0f);
    EXPECT_EQ(a2, 2.0f);
    EXPECT_FALSE(tweens.IsTweening(&targetA));
    EXPECT_TRUE(tweens.IsTweening(&targetB));
    Step(0.5f);
    EXPECT_EQ(tweens.Kill(&targetB), 1);
    // A kill by target does not complete, so b stays strictly between its start and its end.
    EXPECT_GT(b, 0.0f);
    EXPECT_LT(b, 3.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, PointerTweensTargetTheirPointer) {
    float x = 1.0f;
    // No SetTarget is called: the pointer form registers the animated address itself as the
    // target.
    tweens.To(&x, 2.0f, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(&x));
    tweens.Kill(&x);
    EXPECT_FALSE(tweens.IsTweening(&x));
}

TEST_F(TweenManagerTest, KillLinkedKillsWithoutCompleting) {
    int owner = 0;
    int otherOwner = 0;
    float a = 0.0f;
    float b = 0.0f;
    Tween linked = tweens.To(&a, 1.0f, 1.0f).SetLink(&owner).OnComplete([&] { log.push_back("complete"); });
    Tween other = tweens.To(&b, 1.0f, 1.0f).SetLink(&otherOwner);
    Step(0.25f);
    // Only the tween linked to this address ends, its value frozen and OnComplete not called. The
    // other has run 1.25 s of its 1 s after the next step and rests at its end.
    tweens.KillLinked(&owner);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(log.empty());
    const float frozen = a;
    Step(1.0f);
    EXPECT_EQ(a, frozen);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenManagerTest, VectorColourAndQuaternionTweens) {
    glm::vec3 position(0.0f);
    glm::vec4 colour(1.0f, 0.0f, 0.0f, 1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat quarterTurn = glm::angleAxis(std::numbers::pi_v<float> / 2.0f, glm::vec3(0, 1, 0));
    tweens.To(&position, glm::vec3(2.0f, -4.0f, 8.0f), 1.0f).SetEase(Ease::Linear);
    tweens.To(&colour, glm::vec4(0.0f, 1.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    tweens.To(&rotation, quarterTurn, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, -2.0f);
    EXPECT_FLOAT_EQ(position.z, 4.0f);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    // Half of a quarter turn is 45 degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);  // slerp, not a normalised lerp
    EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-6f);
    Step(0.5f);
    // The end values are compared exactly, the quaternion included, so the last update must write
    // them rather than an interpolated result.
    EXPECT_EQ(position, glm::vec3(2.0f, -4.0f, 8.0f));
    EXPECT_EQ(colour, glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(rotation, quarterTurn);
}

TEST_F(TweenManagerTest, FloatRunsBetweenFixedValues) {
    std::vector<float> seen;
    tweens.Float(10.0f, 20.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(0.5f, 2);
    // Each update reports one value, the first already at half time. The start value 10 is not
    // reported on its own.
    EXPECT_EQ(seen, (std::vector<float>{15.0f, 20.0f}));
}

TEST_F(TweenManagerTest, FromJumpsAtOnceAndReturnsToTheCurrentValue) {
    value = 3.0f;
    // From swaps the direction: value becomes the 10 passed in and travels back to the 3 it held.
    // The jump does not wait for the delay.
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).From();
    EXPECT_EQ(value, 10.0f);  // before any update
    Step(1.5f);
    // 1.5 s is half a second past the delay, halfway from 10 to 3.
    EXPECT_FLOAT_EQ(value, 6.5f);
    Step(0.5f);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenManagerTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 5.0f;
    FloatTo(2.0f, 1.0f).SetRelative().SetDelay(0.5f);
    Step(0.25f);
    value = 10.0f;
    Step(1.25f);
    // The offset is added to the value found when the delay ends: 10 + 2, not 5 + 2.
    EXPECT_EQ(value, 12.0f);

    value = 5.0f;
    // SetRelative comes first because the jump happens inside From and has to use the offset
    // already.
    FloatTo(2.0f, 1.0f).SetRelative().From();  // from 5 + 2 back to 5
    EXPECT_EQ(value, 7.0f);
    Step(1.0f);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenManagerTest, CurveEaseReplacesTheNamedEase) {
    // Hermite (0,0,0,0)-(1,1,2,2) is s^2.
    const AnimationCurve square({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
    FloatTo(8.0f, 1.0f).SetEase(square);
    Step(0.5f);
    // s^2 at 0.5 is 0.25, and 0.25 * 8 = 2. The default OutQuad would give 6.
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenManagerTest, ZeroDurationTweenEndsInItsFirstUpdate) {
    int completions = 0;
    FloatTo(5.0f, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(value, 0.0f);
    // A step of no time at all is enough, but an update is still needed: creating the tween wrote
    // nothing.
    Step(0.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, NaNTimesFromDataCountAsZero) {
    const float nan = std::nanf("");
    int calls = 0;
    // Comparisons with NaN are false, so an unfiltered NaN duration might never count as reached.
    // Treated as 0, the tween and the delayed call both finish in the zero-length step.
    FloatTo(5.0f, nan);
    tweens.DelayedCall(nan, [&] { ++calls; });
    glm::vec3 v(0.0f);
    tweens.Shake([&] { return v; }, [&](glm::vec3 x) { v = x; }, std::numeric_limits<float>::infinity(),
                 glm::vec3(1.0f)).Kill(true);
    Step(0.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(v, glm::vec3(0.0f));

    // An endless duration (a speed of 0) still completes at its end value.
    FloatTo(-3.0f, std::numeric_limits<float>::infinity()).Kill(true);
    EXPECT_EQ(value, -3.0f);
}

TEST_F(TweenManagerTest, EndlessYoyoCompletedByKillEndsAtTheEndValue) {
    Tween swing = FloatTo(50.0f, 2.25f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // 3 s is 0.75 s into the backward loop of 2.25 s, a third of the way back, where InOutSine
    // leaves the value at 37.5.
    Step(3.0f);
    EXPECT_LT(value, 50.0f);
    // An endless tween has no last loop to take its final value from, so completing it means the
    // end value, even while it swings back.
    swing.Kill(true);
    EXPECT_EQ(value, 50.0f);
}

TEST_F(TweenManagerTest, ShakeStaysWithinStrengthAndEndsExactlyAtTheStart) {
    glm::vec3 angles(10.0f, 20.0f, 30.0f);
    const glm::vec3 start = angles;
    const glm::vec3 strength(0.0f, 0.0f, 15.0f);
    int completions = 0;
    tweens.ShakeRotation([&] { return angles; }, [&](glm::vec3 v) { angles = v; }, 1.0f, strength)
        .OnComplete([&] { ++completions; });
    float largest = 0.0f;
    for (int i = 0; i < 59; ++i) {
        Step(1.0f / 60.0f);
        const glm::vec3 offset = angles - start;
        // An axis with no strength must not move at all, hence exact equality. The z limit allows
        // a small tolerance for adding and subtracting the start angle.
        EXPECT_EQ(offset.x, 0.0f);
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::abs(offset.z), strength.z + 1e-4f);
        largest = std::max(largest, std::abs(offset.z));
    }
    EXPECT_GT(largest, 1.0f);  // it does move
    // Two steps rather than one, so that rounding in the sum of 1/60 steps cannot leave the shake
    // just short of its end.
    Step(1.0f / 60.0f, 2);
    EXPECT_EQ(angles, start);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, ShakeIsDeterministicPerSeed) {
    const auto sample = [](std::uint64_t seed) {
        // Every sample has its own manager, so equal seeds also begin from equal state.
        TweenManager m;
        m.SetSeed(seed);
        glm::vec3 v(0.0f);
        m.Shake([&] { return v; }, [&](glm::vec3 x) { v = x; }, 0.5f, glm::vec3(1.0f), 20, 90.0f, false);
        std::vector<float> out;
        for (int i = 0; i < 10; ++i) {
            m.Update(0.05f, 0.05f);
            // Different weights fold the three axes into one number in which a change on a single
            // axis still shows.
            out.push_back(v.x + 3.0f * v.y + 7.0f * v.z);
        }
        return out;
    };
    EXPECT_EQ(sample(42), sample(42));
    EXPECT_NE(sample(42), sample(43));
}

TEST_F(TweenManagerTest, ShakeFadesOut) {
    glm::vec3 v(0.0f);
    tweens.Shake([&] { return v; }, [&](glm::vec3 x) { v = x; }, 2.0f, glm::vec3(1.0f, 0.0f, 0.0f), 10);
    float early = 0.0f;
    float late = 0.0f;
    // 200 steps of 0.01 s cover the 2 s shake. Peaks of the first and last half second are
    // compared, since a single sample might catch the shake while it crosses zero.
    for (int i = 0; i < 200; ++i) {
        Step(0.01f);
        if (i < 50) {
            early = std::max(early, std::abs(v.x));
        } else if (i >= 150) {
            late = std::max(late, std::abs(v.x));
        }
    }
    EXPECT_GT(early, 2.0f * late);
}

TEST_F(TweenManagerTest, QuaternionShakeEndsAtTheStartRotation) {
    const glm::quat start = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    glm::quat q = start;
    tweens.ShakeQuaternion([&] { return q; }, [&](glm::quat x) { q = x; }, 0.5f, glm::vec3(20.0f));
    Step(0.2f);
    // The inverse of the start times the current rotation is the turn between them, whose angle
    // must be visible.
    EXPECT_GT(glm::angle(glm::inverse(start) * q), 0.01f);
    Step(0.4f);
    EXPECT_EQ(q, start);
}

TEST_F(TweenManagerTest, PathMovesAtConstantSpeedOverUnequalSegments) {
    // Segments of length 1 and 3: a quarter of the time reaches the first corner.
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};
    struct Case {
        PathTiming timing;
        float time;
        float duration;
    };
    // The path is 4 units long. As a duration, 2 means 2 s; as a speed, 4 units per second gives 4
    // / 4 = 1 s.
    const Case cases[] = {{PathTiming::Duration, 2.0f, 2.0f}, {PathTiming::Speed, 4.0f, 1.0f}};
    for (const Case& c : cases) {
        // Begins away from the path to show that its points are absolute unless SetRelative is
        // called.
        glm::vec3 p(9.0f);
        Tween path = tweens.Path([&] { return p; }, [&](glm::vec3 v) { p = v; }, points, c.time, c.timing);
        EXPECT_FLOAT_EQ(path.Duration(), c.duration);
        const float step = c.duration / 8.0f;
        // A quarter of 4 units is 1, the first corner. Equal time per segment would only reach x =
        // 0.5, and no ease is set here, so paths do not take the OutQuad default.
        Step(step, 2);  // a quarter
        EXPECT_NEAR(p.x, 1.0f, 1e-5f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        Step(step, 2);  // half: 2 of 4 units
        EXPECT_NEAR(p.x, 1.0f, 1e-5f);
        EXPECT_NEAR(p.y, 1.0f, 1e-5f);
        Step(step, 4);
        EXPECT_EQ(p, points.back());
        EXPECT_FALSE(path.IsActive());
    }
}

TEST_F(TweenManagerTest, RelativePathIsOffsetByTheStartValue) {
    glm::vec3 p(10.0f, 0.0f, 0.0f);
    tweens.Path([&] { return p; }, [&](glm::vec3 v) { p = v; }, {{0, 0, 0}, {0, 2, 0}}, 1.0f).SetRelative();
    Step(0.5f);
    // Half of the 2 units upwards, added to the start at x = 10.
    EXPECT_EQ(p, glm::vec3(10.0f, 1.0f, 0.0f));
}

TEST_F(TweenManagerTest, ActiveCountTracksLiveTopLevelTweens) {
    EXPECT_EQ(tweens.ActiveCount(), 0);
    FloatTo(1.0f, 1.0f);
    tweens.DelayedCall(0.5f, [] {});
    Sequence s = tweens.Sequence();
    s.Append(FloatTo(2.0f, 1.0f));
    EXPECT_EQ(tweens.ActiveCount(), 3);  // the appended tween runs inside the sequence
    // At 0.75 s the delayed call is done; at 1.25 s the plain tween and the sequence are too.
    Step(0.75f);
    EXPECT_EQ(tweens.ActiveCount(), 2);
    Step(0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, UpdateDoesNotReenter) {
    float other = 0.0f;
    tweens.To(&other, 1.0f, 1.0f).SetEase(Ease::Linear);
    // This tween comes after the other one in the list. If the nested Update ran, it would advance
    // the other again, from 0.25 to 0.75.
    FloatTo(1.0f, 1.0f).OnUpdate([&] { tweens.Update(0.5f, 0.5f); });
    Step(0.25f);
    EXPECT_FLOAT_EQ(other, 0.25f);

    // Also from a completion run by Kill(true) between frames.
    int completions = 0;
    Tween t;
    t = tweens.To(&value, 9.0f, 1.0f).OnComplete([&] {
        tweens.Update(0.5f, 0.5f);
        ++completions;
    });
    t.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(other, 0.25f);
}

}  // namespace
}  // namespace sk::engine
