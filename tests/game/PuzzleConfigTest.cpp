/*
 * Checks that the shipped puzzle configuration loads with values the game relies on, then that
 * damaged variants of the same text are refused. The damaged texts go through Parse under a name
 * of their own, so the data file itself is left alone. Loading and parsing both return a result
 * holding either a value or an error, and the tests look at Ok() before reading either one.
 */
#include "puzzle/PuzzleConfig.h"

#include "support/DataEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

TEST(PuzzleConfig, TheShippedFileLoadsAndTheCoverTestReachesTwoUnitsAboveAStand) {
    const auto loaded = PuzzleConfig::Load("data/config/puzzle.json");
    // ASSERT leaves the test on failure, so Value() is not read from a failed load.
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    const PuzzleConfig& config = loaded.Value();
    EXPECT_EQ(config.roller.knitSpawnCount, 30);
    // A stand's top is 1 above its centre (2-unit stands); the box top starts at scale.
    EXPECT_NEAR(config.boxDebug.scale + config.boxDebug.maxDistance, 3.0f, 1e-5f);
    EXPECT_FALSE(config.roller.moveUpwardsAC.Empty());
}

// One damaged value: from is the text in the shipped file, to replaces it, and field is the path
// the error has to mention. When a shipped value changes, its from text here must change too, or
// there is nothing left to replace.
struct BadValue {
    const char* from;
    const char* to;
    const char* field;
};

class PuzzleConfigErrors : public ::testing::TestWithParam<BadValue> {};

TEST_P(PuzzleConfigErrors, NameTheFieldAtFault) {
    const std::string text = testing::Edited(testing::FileText("data/config/puzzle.json"), GetParam().from, GetParam().to);
    const auto loaded = PuzzleConfig::Parse(text, "puzzle.json");
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Error().file, "puzzle.json");
    // A substring match lets a case name just the enclosing group: the negative knitStartPause
    // expects roller.motion, which also matches a longer path.
    EXPECT_NE(loaded.Error().field.find(GetParam().field), std::string::npos) << loaded.Error().ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleConfigErrors,
    ::testing::Values(BadValue{"\"moveSpeed\": 28.0", "\"moveSpeed\": 0", "roller.moveSpeed"},
                      BadValue{"\"knitSpawnCount\": 30", "\"knitSpawnCount\": 0", "roller.knitSpawnCount"},
                      BadValue{"\"maxDistance\": 2.1", "\"maxDistance\": \"far\"", "boxDebug.maxDistance"},
                      BadValue{"\"releaseTime\": 0.35", "\"releaseTime\": 5.0", "chest.releaseTime"},
                      BadValue{"[[0, 0, 0, 2], [1, 1, 0, 0]]", "[[0, 0, 0]]", "roller.moveAC"},
                      BadValue{"\"time\": 0.1}]", "\"time\": 0}]", "roller.pickSquash[0].time"},
                      BadValue{"\"refuseLift\": [0.1, 0.45]", "\"refuseLift\": [0.45, 0.1]", "roller.motion.refuseLift"},
                      BadValue{"\"shakeVibrato\": 10", "\"shakeVibrato\": -1", "roller.motion.shakeVibrato"},
                      BadValue{"\"turnRoll\": 180.0,", "", "roller.motion.turnRoll"},
                      BadValue{"\"knitStartPause\": 0.1", "\"knitStartPause\": -0.1", "roller.motion"},
                      BadValue{"\"releaseBob\": [1.12, 0.9, 1.12]", "\"releaseBob\": [1.12, 0.9]", "chest.releaseBob"},
                      BadValue{"\"lifetime\": [0.3, 0.5]", "\"lifetime\": [0.5, 0.3]",
                               "particles.knitPuff.settings.lifetime"},
                      BadValue{"\"shape\": \"Dot\"", "\"shape\": \"Star\"", "particles.knitPuff.settings.shape"}));

}  // namespace
}  // namespace sk
