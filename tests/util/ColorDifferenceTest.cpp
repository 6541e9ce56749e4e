/*
 * Checks the colour difference formula against known Lab pairs, and the sRGB to Lab conversion
 * against known colours. The two functions are tested apart, so a failure points at one of them.
 */
#include "util/ColorDifference.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// Pairs from the published CIEDE2000 test data (Sharma, Wu and Dalal), covering the hue
// wrap, a grey, and the blue region's rotation term.
TEST(ColorDifference, Ciede2000MatchesThePublishedTestPairs) {
    struct Case {
        // Both colours are already in Lab, with lightness in x, so no conversion takes part.
        glm::vec3 a, b;
        float expected;
    };
    const Case cases[] = {
        {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
        {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
        {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0011f}, 7.2195f},
        {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
        {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
        {{2.0776f, 0.0795f, -1.135f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Ciede2000(c.a, c.b), c.expected, 1e-3f);
        // The order of the two colours must not change the result, even where their hues lie on
        // either side of the wrap.
        EXPECT_NEAR(Ciede2000(c.b, c.a), c.expected, 1e-3f) << "symmetric";
    }
    EXPECT_FLOAT_EQ(Ciede2000({40.0f, 10.0f, -5.0f}, {40.0f, 10.0f, -5.0f}), 0.0f);
}

TEST(ColorDifference, LabOfSrgbWhiteBlackAndRed) {
    // Channels run from 0 to 1. White must come out neutral, with both colour axes near 0.
    const glm::vec3 white = LabFromSrgb({1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(white.x, 100.0f, 0.01f);
    EXPECT_NEAR(white.y, 0.0f, 0.01f);
    EXPECT_NEAR(white.z, 0.0f, 0.01f);
    EXPECT_NEAR(LabFromSrgb({0.0f, 0.0f, 0.0f}).x, 0.0f, 1e-4f);
    const glm::vec3 red = LabFromSrgb({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(red.x, 53.24f, 0.05f);
    EXPECT_NEAR(red.y, 80.09f, 0.1f);
    EXPECT_NEAR(red.z, 67.20f, 0.1f);
}

} // namespace
} // namespace sk
