#include "levels/solver/LevelSolver.h"

#include "levels/solver/HeadlessLevel.h"
#include "levels/solver/LevelModel.h"
#include "levels/LevelDataJson.h"

#include "LevelRecords.h"
#include "ShippedTuning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace sk {
namespace {

using testing::Level;
using testing::ShippedTuning;
using testing::Stand;

SolverReport Solve(const LevelData& level, int playouts = 200) {
    HeadlessLevel game(ShippedTuning(), level);
    EXPECT_TRUE(game.Start()) << game.Error();
    LevelModel model(game);
    LevelSolver::Options options;
    options.playouts = playouts;
    return LevelSolver(model).Solve(options);
}

HeadlessLevel::LineResult Replay(const LevelData& level, const std::vector<int>& line) {
    HeadlessLevel game(ShippedTuning(), level);
    EXPECT_TRUE(game.Start()) << game.Error();
    return game.PlayLine(line);
}

constexpr auto Blue = ColorTypes::Blue;
constexpr auto Yellow = ColorTypes::Yellow;
constexpr auto Red = ColorTypes::Red;
constexpr auto Pink = ColorTypes::Pink;
constexpr auto Green = ColorTypes::Green;

struct VerdictCase {
    std::string name;
    LevelData level;
    bool withoutChest;
    bool withChest;
    std::vector<int> line;  // the expected shortest line when it is the only one
};

class SolverVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(SolverVerdictTest, VerdictAndLineAgreeWithTheGame) {
    const VerdictCase& c = GetParam();
    const SolverReport report = Solve(c.level);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(report.winnableWithoutChest, c.withoutChest);
    EXPECT_EQ(report.winnableWithChest, c.withChest);
    if (!c.line.empty()) {
        EXPECT_EQ(report.winningLine, c.line);
    }
    if (!c.withChest) {
        EXPECT_TRUE(report.winningLine.empty());
        EXPECT_EQ(report.playoutWins, 0);
        EXPECT_GE(report.deadEnds, 1u);  // the start itself
        return;
    }
    EXPECT_EQ(static_cast<int>(report.winningLine.size()), report.shortestWin);
    const HeadlessLevel::LineResult played = Replay(c.level, report.winningLine);
    EXPECT_EQ(played.problem, "");
    EXPECT_EQ(played.state, GameState::FinishSuccess);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SolverVerdictTest,
    ::testing::Values(
        // Start Blue: (Yellow, Blue) leaves Yellow, (Red, Yellow) leaves Red.
        VerdictCase{"Chain", Level({Stand(Red, Yellow, {3, 0, 0}), Stand(Yellow, Blue, {-3, 0, 0})}, Blue, 0), true,
                    true, {1, 0}},
        // Nothing fits Blue; the chest releases Green, which ties with Red and is met first.
        VerdictCase{"OnlyWithTheChest",
                    Level({Stand(Green, Red, {-3, 0, 0}), Stand(Red, Green, {3, 0, 0})}, Blue, 1), false, true,
                    {SolverStep::Chest, 0, 1}},
        VerdictCase{"NothingFits", Level({Stand(Red, Green, {0, 0, 0})}, Blue, 0), false, false, {}},
        // The Blue spool lies under the other: the cover test keeps it until the top one goes.
        VerdictCase{"CoveredSpoolWaits",
                    Level({Stand(Blue, Red, {0, 0, 0}, false), Stand(Red, Yellow, {0, 3, 0})}, Blue, 0), false,
                    false, {}},
        // A shelf in front hides the Blue spool from the camera: it cannot be tapped.
        VerdictCase{"HiddenBehindAWall",
                    Level({Stand(Blue, Red, {0, 0, 0})}, Blue, 0, {LevelWallData{{0, 0.3f, -3}, {3, 3, 0.5f}}}),
                    false, false, {}},
        // Nothing fits Blue but the rainbow spool; after it any spool goes, leaving its first
        // colour: Green, then (Pink, Green) is turned and leaves Pink.
        VerdictCase{"RainbowPass",
                    Level({Stand(Green, Red, {-3, 0, 0}), Stand(Pink, Pink, {0, 0, 0}, true, true),
                           Stand(Pink, Green, {3, 0, 0})},
                          Blue, 0),
                    true, true, {1, 0, 2}}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST(SolverTest, LostMoveEndsTheLevelInTheGameToo) {
    // From Blue, (Green, Blue) leaves Green, which nothing fits: the fail rule ends the level.
    // (Red, Blue) leaves Red, then (Blue, Red) Blue, and (Green, Blue) last wins.
    const LevelData level =
        Level({Stand(Red, Blue, {-3, 0, 0}), Stand(Green, Blue, {0, 0, 0}), Stand(Blue, Red, {3, 0, 0})}, Blue, 0);
    {
        HeadlessLevel game(ShippedTuning(), level);
        ASSERT_TRUE(game.Start()) << game.Error();
        LevelModel model(game);
        const auto& moves = model.Moves(model.Start());
        ASSERT_EQ(moves.size(), 3u);
        EXPECT_EQ(moves[0].stand, 0);
        EXPECT_EQ(moves[0].outcome, MoveOutcome::Continue);
        EXPECT_EQ(moves[0].next.color, Red);
        EXPECT_EQ(moves[1].stand, 1);
        EXPECT_EQ(moves[1].outcome, MoveOutcome::Lost);
        const SolverReport report = LevelSolver(model).Solve({});
        EXPECT_EQ(report.deadEnds, 0u);  // the losing move ends play; no position is left behind
        EXPECT_GT(report.Forgiveness(), 0.5);  // two first moves in three win
        EXPECT_LT(report.Forgiveness(), 0.8);
    }
    const HeadlessLevel::LineResult lost = Replay(level, {1});
    EXPECT_EQ(lost.state, GameState::FinishFail);
    const HeadlessLevel::LineResult won = Replay(level, {0, 2, 1});
    EXPECT_EQ(won.state, GameState::FinishSuccess);
}

TEST(SolverTest, ShortestLosingLineIsLostInTheGame) {
    struct Case {
        LevelData level;
        std::vector<int> line;
    };
    const std::vector<Case> cases = {
        // (Green, Blue) first leaves Green, which nothing fits.
        {Level({Stand(Red, Blue, {-3, 0, 0}), Stand(Green, Blue, {0, 0, 0}), Stand(Blue, Red, {3, 0, 0})}, Blue, 0),
         {1}},
        // Only (Red, Blue) fits Blue; either spool after it leaves a colour the last one lacks.
        {Level({Stand(Red, Blue, {-3, 0, 0}), Stand(Green, Red, {0, 0, 0}), Stand(Yellow, Red, {3, 0, 0})}, Blue, 0),
         {0, 1}},
        // A chain with one way through cannot be lost.
        {Level({Stand(Red, Yellow, {3, 0, 0}), Stand(Yellow, Blue, {-3, 0, 0})}, Blue, 0), {}},
    };
    for (const Case& c : cases) {
        std::vector<int> line;
        {
            HeadlessLevel game(ShippedTuning(), c.level);
            ASSERT_TRUE(game.Start()) << game.Error();
            LevelModel model(game);
            line = LevelSolver(model).ShortestLosingLine();
        }
        EXPECT_EQ(line, c.line);
        if (!line.empty()) {
            EXPECT_EQ(Replay(c.level, line).state, GameState::FinishFail);
        }
    }
}

TEST(SolverTest, TwoFloorsDescendAndTheLossWaitsForTheLowerFloor) {
    // The top floor's last stand goes with nothing in view: the camera comes down, and the
    // fail rule, which found no match up there, decides only once the lower floor is in view.
    LevelData level = Level({Stand(Red, Blue, {0, 0, 0}), Stand(Yellow, Red, {0, -15, 0})}, Blue, 1);
    level.levelWallDataList = {LevelWallData{{0, -1.5f, -6}, {10, 0.5f, 16}}, LevelWallData{{0, -16.5f, 0}, {10, 0.5f, 3}}};
    level.hasMultiplerFloors = true;
    level.cameraMoveDataList = {CameraMoveData{0.0f}, CameraMoveData{-15.0f}};
    {
        HeadlessLevel game(ShippedTuning(), level);
        ASSERT_TRUE(game.Start()) << game.Error();
        LevelModel model(game);
        EXPECT_EQ(model.ViewAt(model.Start().remaining, 0).visible, 0b01u);  // the lower floor is out of sight
        // The top stand, or the chest in its corner of the view.
        const auto& moves = model.Moves(model.Start());
        ASSERT_EQ(moves.size(), 2u);
        const auto stand = std::find_if(moves.begin(), moves.end(), [](const SolverStep& s) { return s.stand == 0; });
        ASSERT_NE(stand, moves.end());
        EXPECT_EQ(stand->next.camera, 1);
        EXPECT_EQ(model.ViewAt(stand->next.remaining, 1).tappable, 0b10u);
        EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [](const SolverStep& s) { return s.stand == SolverStep::Chest; }));
    }
    const SolverReport report = Solve(level);
    EXPECT_TRUE(report.winnableWithoutChest);
    EXPECT_EQ(report.winningLine, (std::vector<int>{0, 1}));
    EXPECT_EQ(Replay(level, report.winningLine).state, GameState::FinishSuccess);

    // Without a charge the lower (Yellow, Red) spool still takes the Red the top one left.
    level.spawnNewRollerCount = 0;
    const SolverReport spent = Solve(level);
    EXPECT_TRUE(spent.winnableWithoutChest);
    EXPECT_EQ(spent.winningLine, (std::vector<int>{0, 1}));
    EXPECT_EQ(Replay(level, spent.winningLine).state, GameState::FinishSuccess);

    // With nothing below that takes Red the level is lost, after the descent.
    level.rollerHolderDataList[1].secondColorType = Green;
    {
        HeadlessLevel game(ShippedTuning(), level);
        ASSERT_TRUE(game.Start()) << game.Error();
        LevelModel model(game);
        const auto& moves = model.Moves(model.Start());
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].outcome, MoveOutcome::Lost);
    }
    EXPECT_FALSE(Solve(level).winnableWithChest);
    EXPECT_EQ(Replay(level, {0}).state, GameState::FinishFail);
}

TEST(SolverTest, RandomLinesEndInTheGameAsTheModelSays) {
    // Random lines of the shipped rainbow level: every line, won, lost or stuck, is played by
    // tapping and must end the same way in the game.
    auto level = LevelDataJson::Load("data/levels/Level6.json");
    ASSERT_TRUE(level.Ok());
    std::vector<std::pair<MoveOutcome, std::vector<int>>> lines;
    {
        HeadlessLevel game(ShippedTuning(), level.Value());
        ASSERT_TRUE(game.Start()) << game.Error();
        LevelModel model(game);
        LevelSolver solver(model);
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            std::vector<int> line;
            const MoveOutcome end = solver.PlayOut(seed, &line);
            lines.emplace_back(end, line);
        }
    }
    int won = 0;
    for (const auto& [end, line] : lines) {
        const HeadlessLevel::LineResult played = Replay(level.Value(), line);
        EXPECT_EQ(played.problem, "");
        const GameState expected = end == MoveOutcome::Won    ? GameState::FinishSuccess
                                   : end == MoveOutcome::Lost ? GameState::FinishFail
                                                              : GameState::Gameplay;
        EXPECT_EQ(played.state, expected) << ::testing::PrintToString(line);
        won += end == MoveOutcome::Won;
    }
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 12);
}

} // namespace
} // namespace sk
