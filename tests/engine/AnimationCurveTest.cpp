/*
 * Checks curve evaluation, key order and JSON loading. A key is written as time, value, in tangent
 * and out tangent. Between two keys the curve is a cubic Hermite span, which uses the out tangent
 * of the left key and the in tangent of the right one, both scaled by the span's length; outside
 * the keys it holds the end values.
 */
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace sk::engine {
namespace {

TEST(AnimationCurveTest, HermiteSpansUseValuesAndTangents) {
    const AnimationCurve linear = AnimationCurve::Linear();
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut();
    // Slope 0 at the start and 2 at the end reduce the cubic to t * t, hence 0.81 at 0.9.
    const AnimationCurve square({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
    // Span over [2, 4] with slope 1 out of the first key and flat into the second.
    const AnimationCurve wide({{2.0f, 1.0f, 0.0f, 1.0f}, {4.0f, 3.0f, 0.0f, 0.0f}});
    struct Case {
        const AnimationCurve* curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {&linear, 0.3f, 0.3f},
        {&easeInOut, 0.25f, 0.15625f},
        {&easeInOut, 0.5f, 0.5f},
        {&square, 0.5f, 0.25f},
        {&square, 0.9f, 0.81f},
        // s = 0.5: h00 = h01 = 0.5, h10 = 0.125, dt = 2 -> 0.5 + 0.25 + 1.5
        {&wide, 3.0f, 2.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t " << c.t;
    }
}

// The end keys have slopes, such as 3 leaving the last-but-one side's first key, yet nothing is
// extrapolated: at -10 the value is still 2.
TEST(AnimationCurveTest, ClampsOutsideTheKeysAndHitsKeysExactly) {
    const AnimationCurve curve({{0.5f, 2.0f, 0.0f, 3.0f}, {1.0f, -1.0f, 5.0f, 0.0f}, {2.0f, 4.0f, 1.0f, 1.0f}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), -1.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 4.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), 4.0f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    // The keys are given out of order on purpose: the constructor has to sort them, and AddKey has
    // to insert in the right place.
    AnimationCurve curve({{1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    curve.AddKey({0.5f, 7.0f, 0.0f, 0.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].time, 0.5f);
    EXPECT_EQ(curve.Keys()[2].time, 1.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 7.0f);
}

TEST(AnimationCurveTest, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.3f, 5.0f, 1.0f, 1.0f}}).Evaluate(0.9f), 5.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the span into a step that holds the left value until the next key.
    // Put into the cubic, it would give infinity or NaN.
    const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
    // Two keys at the same time: no division by zero, the later key wins past it.
    const AnimationCurve jump({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {0.5f, 3.0f, 0.0f, 0.0f},
                               {1.0f, 3.0f, 0.0f, 0.0f}});
    // The span in use must start at the second of the two equal keys: from 3 to 3 it is flat.
    // Starting at the first, with value 1, would give 2 here.
    EXPECT_EQ(jump.Evaluate(0.75f), 3.0f);
}

// Tangents may be left out in both forms and are then 0. Keys are sorted on loading, and an empty
// list is a valid curve.
TEST(AnimationCurveTest, LoadsBothJsonKeyForms) {
    const auto arrays = AnimationCurve::FromJson(R"({"keys":[[0,0,0,0],[1,1,2,2]]})");
    ASSERT_TRUE(arrays.has_value());
    EXPECT_NEAR(arrays->Evaluate(0.5f), 0.25f, 1e-6f);

    const auto objects = AnimationCurve::FromJson(
        R"({"keys":[{"time":1,"value":4},{"time":0,"value":2,"inTangent":0,"outTangent":1.5}]})");
    ASSERT_TRUE(objects.has_value());
    ASSERT_EQ(objects->Keys().size(), 2u);
    EXPECT_EQ(objects->Keys()[0], (CurveKey{0.0f, 2.0f, 0.0f, 1.5f}));
    EXPECT_EQ(objects->Keys()[1], (CurveKey{1.0f, 4.0f, 0.0f, 0.0f}));

    const auto pairs = AnimationCurve::FromJson(R"({"keys":[[0,1],[2,3]]})");
    ASSERT_TRUE(pairs.has_value());
    EXPECT_EQ(pairs->Keys()[1], (CurveKey{2.0f, 3.0f, 0.0f, 0.0f}));

    const auto empty = AnimationCurve::FromJson(R"({"keys":[]})");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Empty());
}

// One bad key rejects the whole curve, with no exception reaching the caller. An array key has two
// or four numbers, so [0,1,2] fails, and a number written as a string is not converted.
TEST(AnimationCurveTest, RejectsMalformedJson) {
    const std::string cases[] = {
        "",
        "{",
        "[]",
        R"({"points":[[0,0]]})",
        R"({"keys":{"time":0}})",
        R"({"keys":[[0]]})",
        R"({"keys":[[0,1,2]]})",
        R"({"keys":[[0,"1"]]})",
        R"({"keys":[{"time":0}]})",
        R"({"keys":[{"time":0,"value":1,"inTangent":"steep"}]})",
        R"({"keys":[7]})",
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(AnimationCurve::FromJson(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace sk::engine
