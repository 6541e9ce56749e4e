/*
 * Checks the one-line verdict on a level, which combines the solver's search, its random play-outs
 * and an optional replay of the winning line. The table pairs small levels with the exact text
 * expected, so a change of wording or of the search shows up here. Separate tests cover a level
 * that the model refuses and the notation for moves.
 */
#include "levels/solver/LevelVerdict.h"

#include "LevelRecords.h"
#include "ShippedTuning.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

using testing::Level;
using testing::ShippedTuning;
using testing::Stand;

constexpr auto Blue = ColorTypes::Blue;
constexpr auto Yellow = ColorTypes::Yellow;
constexpr auto Red = ColorTypes::Red;
constexpr auto Green = ColorTypes::Green;

LevelSolver::Options Options() {
    LevelSolver::Options options;
    // This number appears in every expected text as "of 100 play-outs".
    options.playouts = 100;
    return options;
}

// One row of the table: replay is passed on to LevelVerdict::Of, while proven and text are the
// expected results.
struct TextCase {
    std::string name;
    LevelData level;
    bool replay;
    bool proven;
    std::string text;
};

class LevelVerdictTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LevelVerdictTextTest, OneLineSaysWhatTheSearchAndTheReplayFound) {
    const TextCase& c = GetParam();
    const LevelVerdict verdict = LevelVerdict::Of(ShippedTuning(), c.level, Options(), c.replay);
    EXPECT_EQ(verdict.error, "");
    EXPECT_EQ(verdict.Proven(), c.proven);
    EXPECT_EQ(verdict.Text(), c.text);
    EXPECT_GT(verdict.seconds, 0.0);
}

// The numbers in brackets are indexes into the list of stands. In Chain, stand 1 takes the opening
// Blue and leaves Yellow for stand 0, which gives [1 0]. Opening the chest counts as a move, so [C
// 0 1] has three moves for two stands. ChainNotReplayed is still proven, so the proof does not
// depend on a replay.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelVerdictTextTest,
    ::testing::Values(
        // One way through: (Yellow, Blue) leaves Yellow, then (Red, Yellow).
        TextCase{"Chain", Level({Stand(Red, Yellow, {3, 0, 0}), Stand(Yellow, Blue, {-3, 0, 0})}, Blue, 0), true,
                 true,
                 "winnable, without the chest; forgiveness 100% of 100 play-outs; winning lines 2-2 moves; dead ends 0 "
                 "of 2 positions; line [1 0]; replay won"},
        TextCase{"ChainNotReplayed", Level({Stand(Red, Yellow, {3, 0, 0}), Stand(Yellow, Blue, {-3, 0, 0})}, Blue, 0),
                 false, true,
                 "winnable, without the chest; forgiveness 100% of 100 play-outs; winning lines 2-2 moves; dead ends 0 "
                 "of 2 positions; line [1 0]; not replayed"},
        TextCase{"OnlyWithTheChest", Level({Stand(Green, Red, {-3, 0, 0}), Stand(Red, Green, {3, 0, 0})}, Blue, 1),
                 true, true,
                 "winnable, only with the chest; forgiveness 100% of 100 play-outs; winning lines 3-3 moves; dead ends "
                 "0 of 4 positions; line [C 0 1]; replay won"},
        // Nothing fits Blue and there is no chest: no line to replay, and not proven.
        TextCase{"NothingFits", Level({Stand(Red, Green, {0, 0, 0})}, Blue, 0), true, false,
                 "NOT WINNABLE; forgiveness 0% of 100 play-outs; no winning line; dead ends 1 of 1 positions; not "
                 "replayed"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(LevelVerdictTest, ALevelTheModelCannotTakeIsAnErrorNotAVerdict) {
    std::vector<RollerHolderData> stands;
    // Lays 65 stands out in five rows of 13, so that no two share a place. The last one, i = 64,
    // has column 12 and row 4 and stands at x = 12 * 2 - 12 = 12, y = 4 * 3 = 12.
    for (int i = 0; i < 65; ++i)
        stands.push_back(Stand(Red, Yellow, {static_cast<float>(i % 13) * 2.0f - 12.0f, static_cast<float>(i / 13) * 3.0f, 0.0f}));
    const LevelVerdict verdict = LevelVerdict::Of(ShippedTuning(), Level(stands, Blue, 0), Options());
    EXPECT_NE(verdict.error, "");
    EXPECT_FALSE(verdict.Proven());
    EXPECT_EQ(verdict.Text(), "ERROR " + verdict.error);
    // NotRun is expected because no search took place and there is no line to replay.
    EXPECT_EQ(verdict.replay, LevelVerdict::Replay::NotRun);
}

TEST(LevelVerdictTest, LineTextNamesTheChestC) {
    EXPECT_EQ(LevelVerdict::LineText({}), "");
    // The chest is a special step value among the stand indexes and is written as C; an empty line
    // gives an empty text.
    EXPECT_EQ(LevelVerdict::LineText({2, SolverStep::Chest, 0}), "2 C 0");
}

} // namespace
} // namespace sk
