/*
 * Checks the easing curves at chosen points, at both ends and along a fine sweep. The table pins
 * single values, the end test demands exact 0 and 1 also for input outside that range, and the
 * sweep looks for values that leave the range or fall back.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sk::engine {
namespace {

// Kept by hand: a curve missing here is skipped by the end and sweep tests.
constexpr Ease kAll[] = {Ease::Linear,   Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
                         Ease::OutBack,  Ease::OutCirc,   Ease::OutBounce,  Ease::Custom};

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values follow from the formulas: InOutQuad at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875,
    // and OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025. Custom gives its input back.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::Custom, 0.4f, 0.4f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EndsAreExactAndInputIsClamped) {
    for (Ease e : kAll) {
        // Compared without tolerance: a curve that ends on 0.9999 fails.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, -2.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 3.0f), 1.0f) << static_cast<int>(e);
    }
}

TEST(EaseTest, StayWithinZeroToOneAndRiseExceptBackAndBounce) {
    for (Ease e : kAll) {
        float previous = 0.0f;
        float highest = 0.0f;
        for (int i = 1; i <= 200; ++i) {
            const float v = Evaluate(e, static_cast<float>(i) / 200.0f);
            highest = std::max(highest, v);
            if (e != Ease::OutBack) {
                EXPECT_GE(v, 0.0f) << static_cast<int>(e);
                EXPECT_LE(v, 1.0f + 1e-6f) << static_cast<int>(e);
            }
            // OutBounce drops between its bounces, so it is held to the range but not to rising.
            if (e != Ease::OutBack && e != Ease::OutBounce) {
                EXPECT_GE(v, previous - 1e-6f) << static_cast<int>(e) << " at step " << i;
            }
            previous = v;
        }
        if (e == Ease::OutBack) {
            EXPECT_NEAR(highest, 1.1f, 0.01f);  // overshoot of 1.70158 peaks near 10%
        }
    }
}

}  // namespace
}  // namespace sk::engine
