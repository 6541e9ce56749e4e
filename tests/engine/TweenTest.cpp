/*
 * Checks that a Tween handle stays usable whatever became of its tween: never assigned, killed,
 * replaced in its slot, already started or owned by a sequence. Calls that no longer apply must do
 * nothing, and the tests prove it by stepping a TweenManager and looking at the animated float.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace sk::engine {
namespace {

TEST(TweenTest, EmptyHandleDoesNothing) {
    const Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(empty.Elapsed(), 0.0f);
    EXPECT_EQ(empty.Duration(), 0.0f);
    empty.SetEase(Ease::OutBack).SetDelay(1.0f).SetLoops(3).OnComplete([] { FAIL(); });
    empty.Pause();
    empty.Play();
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

TEST(TweenTest, StaleHandleCannotTouchTheTweenThatReusedItsSlot) {
    TweenManager tweens;
    float a = 0.0f;
    float b = 0.0f;
    const Tween first = tweens.To(&a, 1.0f, 1.0f);
    first.Kill();
    tweens.Update(0.0f, 0.0f);  // the slot is free for reuse after an update
    const Tween second = tweens.To(&b, 2.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.IsActive());
    first.Kill(true);
    first.Pause();
    // A delay, pause or kill that reached the second tween would keep b from being 1 at half time.
    first.SetDelay(5.0f).SetLoops(-1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST(TweenTest, ElapsedAndDurationWithAndWithoutLoops) {
    TweenManager tweens;
    float v = 0.0f;
    const Tween looped = tweens.To(&v, 1.0f, 2.0f).SetLoops(3).SetDelay(1.0f);
    // Three loops of 2 s, with the delay left out.
    EXPECT_FLOAT_EQ(looped.Duration(), 6.0f);
    EXPECT_FLOAT_EQ(looped.Duration(false), 2.0f);
    tweens.Update(6.0f, 6.0f);  // 5 s past the delay
    EXPECT_FLOAT_EQ(looped.Elapsed(), 5.0f);
    // 5 s is two whole loops and 1 s of the third.
    EXPECT_FLOAT_EQ(looped.Elapsed(false), 1.0f);

    const Tween endless = tweens.To(&v, 1.0f, 2.0f).SetLoops(-1);
    EXPECT_TRUE(std::isinf(endless.Duration()));
    EXPECT_FLOAT_EQ(endless.Duration(false), 2.0f);
}

TEST(TweenTest, TimingOptionsAfterTheStartAreIgnored) {
    TweenManager tweens;
    float v = 0.0f;
    const Tween t = tweens.To(&v, 4.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    // Had any of these taken effect, v would not be at 4 * 0.5 = 2 after the next step.
    t.SetDelay(10.0f).From().SetRelative();
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(v, 2.0f);
    t.SetEase(Ease::InQuad);  // easing may change at any time
    tweens.Update(0.25f, 0.25f);
    // InQuad applies to the whole elapsed time, 0.75^2 = 0.5625, not only to the part after the
    // change.
    EXPECT_FLOAT_EQ(v, 4.0f * 0.5625f);
}

TEST(TweenTest, TweensInsideASequenceFollowTheSequence) {
    TweenManager tweens;
    float v = 0.0f;
    const Tween inner = tweens.To(&v, 1.0f, 1.0f).SetEase(Ease::Linear);
    const Sequence s = tweens.Sequence().Append(inner);
    // Once appended, the inner tween takes orders only through the sequence: neither the pause nor
    // the loops count, and the duration stays 1 instead of 4.
    inner.Pause();
    inner.SetLoops(4);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

}  // namespace
}  // namespace sk::engine
