/*
 * Builds timelines from tweens, intervals and callbacks, then moves a manual clock and checks what
 * has happened at chosen times. The fixture owns the manager, two floats that tweens write through
 * pointers, and a log that callbacks append to. A test composes a sequence, advances it with Step
 * and compares the floats, the log and the handle's state. Time passes just when the test updates
 * the manager, so the expected numbers can be worked out by hand.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

namespace sk::engine {
namespace {

struct SequenceTest : ::testing::Test {
    TweenManager tweens;
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> log;

    // With linear easing a value is start + (end - start) * elapsed / duration, which the expected
    // numbers rely on unless a test sets its own ease.
    SequenceTest() { tweens.SetDefaultEase(Ease::Linear); }

    Tween XTo(float end, float duration) { return tweens.To(&x, end, duration); }
    Tween YTo(float end, float duration) { return tweens.To(&y, end, duration); }
    // The callback keeps the fixture pointer and its own copy of the text, so the argument may be
    // a temporary.
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
    // Passes one dt for both clocks of Update; the real-time test calls Update itself to make them
    // differ.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            tweens.Update(dt, dt);
        }
    }
};

TEST_F(SequenceTest, AppendedTweensRunInTurnAndCaptureTheirStartWhenReached) {
    Sequence s = tweens.Sequence().Append(XTo(4.0f, 1.0f)).Append(XTo(-4.0f, 2.0f));
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    Step(1.0f);  // 1.5 s: the second tween runs from 4 (not from 0)
    EXPECT_FLOAT_EQ(x, 2.0f);
    // This reaches 3.0 s, the full length, so x must equal the end value exactly and the handle
    // goes inactive.
    Step(1.5f);
    EXPECT_EQ(x, -4.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbackTiming) {
    // 0-1 x to 1, joined by y to 1; 1-1.5 interval; callback at 1.5; 1.5-2.5 x to 0;
    // a callback inserted at 0.25 and one at 0.
    tweens.Sequence()
        .Append(XTo(1.0f, 1.0f))
        .Join(YTo(1.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after interval"))
        .Append(XTo(0.0f, 1.0f))
        .InsertCallback(0.25f, Note("at 0.25"))
        .InsertCallback(0.0f, Note("at 0"))
        .OnComplete(Note("complete"));
    // The joined y tween starts with x at 0 but lasts 0.5 s, so it is half done here. The two
    // inserted callbacks run in time order, although the later one was inserted first.
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);  // joined: runs at the same time
    EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.25"}));
    Step(1.0f);  // 1.25: in the interval
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(log.size(), 2u);
    Step(0.25f);  // 1.5
    EXPECT_EQ(log.back(), "after interval");
    Step(0.5f);  // 2.0
    EXPECT_FLOAT_EQ(x, 0.5f);
    // At 2.5 s the timeline ends, and the completion callback comes after everything on it.
    Step(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.25", "after interval", "complete"}));
}

TEST_F(SequenceTest, InsertPlacesAtAnAbsoluteTimeAndJoinFollowsTheLastInsert) {
    tweens.Sequence().Insert(1.0f, XTo(2.0f, 1.0f)).Join(YTo(3.0f, 1.0f));
    Step(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    // At 1.5 s both tweens are halfway, because Join took the start time of the inserted tween
    // (1.0) and not 0.
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.5f);
}

TEST_F(SequenceTest, NestedTweenCallbacksAndEasesRunInsideTheTimeline) {
    tweens.Sequence()
        .Append(XTo(1.0f, 1.0f).SetEase(Ease::InQuad).OnStart(Note("x start")).OnComplete(Note("x done")))
        .Append(YTo(1.0f, 1.0f).OnStart(Note("y start")).OnComplete(Note("y done")));
    // Only the inner ease bends the value: 0.5 squared is 0.25.
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"x start"}));
    // One step from 0.5 to 1.25 s crosses the border between the tweens, and x must report done
    // before y reports its start.
    Step(0.75f);
    EXPECT_EQ(log, (std::vector<std::string>{"x start", "x done", "y start"}));
    Step(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"x start", "x done", "y start", "y done"}));
}

TEST_F(SequenceTest, EaseRemapsTheWholeTimeline) {
    // The same square curve as a named ease and as an authored curve.
    const AnimationCurve square({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
    for (int useCurve = 0; useCurve < 2; ++useCurve) {
        // Both floats go back to 0 because a tween captures its start value when reached; left at
        // 1, the second round would have nothing to animate.
        x = 0.0f;
        y = 0.0f;
        Sequence s = tweens.Sequence().Append(XTo(1.0f, 1.0f)).Append(YTo(1.0f, 1.0f));
        if (useCurve != 0) {
            s.SetEase(square);
        } else {
            s.SetEase(Ease::InQuad);
        }
        Step(1.0f);  // timeline at (1/2)^2 of 2 s = 0.5 s
        EXPECT_NEAR(x, 0.5f, 1e-5f);
        EXPECT_EQ(y, 0.0f);
        Step(0.5f);  // (3/4)^2 * 2 = 1.125 s
        EXPECT_EQ(x, 1.0f);
        EXPECT_NEAR(y, 0.125f, 1e-5f);
        Step(0.5f);
        EXPECT_EQ(y, 1.0f);
    }
}

TEST_F(SequenceTest, OvershootingEaseIsClampedToTheTimelineEnd) {
    // OutBack rises above 1 before it settles (about 1.09 at half time with the usual constants).
    // The timeline position must stop at its end, and passing that end early must not complete the
    // sequence early or twice.
    int completions = 0;
    tweens.Sequence().Append(XTo(1.0f, 1.0f)).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
    for (int i = 0; i < 3; ++i) {
        Step(0.25f);
        EXPECT_LE(x, 1.0f);
    }
    Step(0.25f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRefireCallbacks) {
    Sequence s = tweens.Sequence()
                     .Append(XTo(1.0f, 1.0f))
                     .Append(XTo(3.0f, 1.0f))
                     .InsertCallback(0.0f, Note("begin"))
                     .AppendCallback(Note("end"))
                     .SetLoops(2);
    // Half of the second tween, from 1 to 3, gives 2.
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    // This step crosses the loop border at 2.0 s, so the "end" of the first pass and the "begin"
    // of the second both fire in it, in that order.
    Step(1.0f);  // 2.5: second loop, rewound to the first start value
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin"}));
    Step(1.5f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBackwards) {
    tweens.Sequence()
        .Append(XTo(1.0f, 1.0f))
        .Append(YTo(1.0f, 1.0f))
        .InsertCallback(1.0f, Note("middle"))
        .SetLoops(2, LoopType::Yoyo);
    // One pass lasts 2 s, so 2.5 s is 0.5 s into the way back: 2 - 0.5 = 1.5. The x tween is still
    // at its end there, and y is halfway.
    Step(2.5f);  // backwards, at timeline 1.5
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Step(1.0f);  // timeline 0.5
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "middle"}));  // once per pass
    // The clock reaches 4.5 s, past the end at 4.0; a yoyo with two loops finishes on the start
    // values.
    Step(1.0f);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweens) {
    Tween inner = XTo(1.0f, 1.0f).OnKill(Note("inner killed"));
    Sequence s = tweens.Sequence().Append(inner).AppendCallback(Note("callback")).OnComplete(Note("complete"));
    inner.Kill();  // controlled by the sequence: ignored
    EXPECT_TRUE(inner.IsActive());
    Step(0.5f);
    // A plain kill stops x where it stands, at 0.5, and runs neither the later callback nor the
    // completion; the inner tween still gets its OnKill.
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner killed"}));
}

TEST_F(SequenceTest, KillWithCompleteRunsEverythingToTheEnd) {
    Sequence s = tweens.Sequence()
                     .Append(XTo(1.0f, 1.0f).OnComplete(Note("x done")))
                     .AppendCallback(Note("callback"))
                     .Append(YTo(2.0f, 1.0f))
                     .OnComplete(Note("complete"));
    Step(0.25f);
    // Completing from 0.25 s plays the remaining timeline in order: x finishes, the callback runs,
    // y goes to its end, and the sequence's own completion comes last.
    s.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"x done", "callback", "complete"}));
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheTimeline) {
    // Declared before it is assigned so that the lambda can capture it by reference; the callback
    // runs in Step, when s already holds the handle.
    Sequence s;
    s = tweens.Sequence()
            .AppendCallback([&] { s.Kill(); })
            .Append(XTo(1.0f, 1.0f))
            .AppendCallback(Note("never"));
    // The step is long enough for the whole timeline, yet the kill at time 0 comes before the
    // first tween, so x is never written.
    Step(2.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, DelayRealTimeAndTargets) {
    int target = 0;
    Sequence s = tweens.Sequence().Append(XTo(1.0f, 1.0f).SetTarget(&target)).SetDelay(0.5f).SetUpdate(true);
    EXPECT_TRUE(tweens.IsTweening(&target));  // through its tween
    // The scaled clock stands still and the real one moves 0.75 s. SetUpdate(true) follows the
    // real one, and 0.75 - 0.5 of delay leaves 0.25 s of tween.
    tweens.Update(0.0f, 0.75f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    // Killing by the inner tween's target ends the whole sequence, and this counts as one.
    EXPECT_EQ(tweens.Kill(&target), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillLinkedReachesTweensInsideSequences) {
    int owner = 0;
    Sequence s = tweens.Sequence().Append(XTo(1.0f, 1.0f)).Append(YTo(1.0f, 1.0f).SetLink(&owner));
    // The linked y tween has not been reached yet at 0.5 s; its link must still bring down the
    // sequence that holds it.
    Step(0.5f);
    tweens.KillLinked(&owner);
    EXPECT_FALSE(s.IsActive());
    Step(2.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, NestedSequencesRunOnTheParentTimeline) {
    Sequence inner = tweens.Sequence().Append(YTo(1.0f, 1.0f)).AppendCallback(Note("inner end"));
    tweens.Sequence().Append(XTo(1.0f, 1.0f)).Append(inner).AppendCallback(Note("outer end"));
    // The inner sequence fills 1.0 to 2.0 s of the outer one, so y is halfway at 1.5 s.
    Step(1.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // Both end callbacks fall on 2.0 s; the inner one runs first.
    Step(0.5f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(SequenceTest, AdditionsAfterTheStartAreIgnored) {
    Tween running = YTo(5.0f, 1.0f);
    Sequence s = tweens.Sequence().Append(XTo(1.0f, 1.0f));
    Step(0.25f);
    float z = 0.0f;
    // The sequence has already been stepped, so both additions are refused: its duration stays 1 s
    // and "late" is never logged.
    s.Append(tweens.To(&z, 9.0f, 1.0f)).AppendCallback(Note("late"));
    tweens.Sequence().Append(running);  // already running on its own
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(1.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(z, 9.0f);  // refused tweens stay tweens of their own
    EXPECT_EQ(y, 5.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, TweensCreatedByASequenceCallbackStartNextFrame) {
    Tween later;
    tweens.Sequence().AppendInterval(0.25f).AppendCallback([&] { later = YTo(1.0f, 1.0f); });
    // The callback creates the tween during this update, so the tween is alive but has not moved.
    // It takes its first 0.25 s from the next step.
    Step(0.25f);
    EXPECT_TRUE(later.IsActive());
    EXPECT_EQ(y, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

}  // namespace
}  // namespace sk::engine
