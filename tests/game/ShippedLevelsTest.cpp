#include "levels/LevelCatalog.h"

#include "levels/LevelCheck.h"
#include "levels/solver/HeadlessLevel.h"
#include "levels/solver/LevelModel.h"
#include "levels/solver/LevelSolver.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"

#include "ShippedTuning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sk {
namespace {

// Records from this index on are drawn at random once the list has been played.
constexpr std::size_t RandomFrom = 6;
// A camera at height c frames y from c - 3 to c + 12.
constexpr float ViewTop = 12.0f;

using testing::ShippedTuning;

const std::vector<LevelData>& Levels() { return ShippedTuning().data.levels.Levels(); }
std::string Name(std::size_t i) { return std::filesystem::path(ShippedTuning().data.levels.Files().at(i)).filename().string(); }

bool Tutorial(const LevelData& level) {
    return level.hasFingerTutorial || level.hasTextTutorial || level.revealSpawner || level.rainbowTutorial;
}

// The solver's report of every shipped level, worked out once.
const std::vector<SolverReport>& Reports() {
    static const std::vector<SolverReport> reports = [] {
        std::vector<SolverReport> out;
        LevelSolver::Options options;
        options.playouts = 400;
        for (const LevelData& level : Levels()) {
            HeadlessLevel game(ShippedTuning(), level);
            EXPECT_TRUE(game.Start()) << game.Error();
            LevelModel model(game);
            out.push_back(LevelSolver(model).Solve(options));
        }
        return out;
    }();
    return reports;
}

TEST(ShippedLevelsTest, ThirtyLevelsPassTheLevelCheck) {
    ASSERT_GE(Levels().size(), 30u);
    auto rules = LevelCheckRules::Load("data/levels/level_check.json");
    ASSERT_TRUE(rules.Ok());
    for (const DataError& problem : ShippedTuning().data.levels.CheckLevels(rules.Value())) ADD_FAILURE() << problem.ToString();
}

TEST(ShippedLevelsTest, TutorialsComeFirstAndTheChestOnlyOnceIntroduced) {
    const auto& levels = Levels();
    for (std::size_t i : {0u, 1u}) {
        EXPECT_TRUE(levels[i].hasFingerTutorial && levels[i].hasTextTutorial) << Name(i);
        EXPECT_FALSE(levels[i].levelTutorialText.empty()) << Name(i);
        EXPECT_FALSE(levels[i].rollerHoldersToShowPositions.empty()) << Name(i);
        EXPECT_GE(levels[i].fingerShowAmount, 1) << Name(i);
    }
    const auto chest = std::find_if(levels.begin(), levels.end(), [](const LevelData& l) { return l.revealSpawner; });
    const auto rainbow = std::find_if(levels.begin(), levels.end(), [](const LevelData& l) { return l.rainbowTutorial; });
    ASSERT_NE(chest, levels.end());
    ASSERT_NE(rainbow, levels.end());
    EXPECT_LT(static_cast<std::size_t>(chest - levels.begin()), RandomFrom);
    EXPECT_LT(static_cast<std::size_t>(rainbow - levels.begin()), RandomFrom);
    EXPECT_TRUE(std::any_of(rainbow->rollerHolderDataList.begin(), rainbow->rollerHolderDataList.end(),
                            [](const RollerHolderData& s) { return s.isWild; }));
    // Until its introduction the chest may be hidden: a charge there would leave a stuck
    // player with neither a loss nor a way on.
    for (auto it = levels.begin(); it != chest; ++it)
        EXPECT_EQ(it->spawnNewRollerCount, 0) << Name(static_cast<std::size_t>(it - levels.begin()));
    for (std::size_t i = RandomFrom; i < levels.size(); ++i) EXPECT_FALSE(Tutorial(levels[i])) << Name(i);
}

TEST(ShippedLevelsTest, AtLeastFourLevelsDescendThroughFloors) {
    int tall = 0;
    for (const LevelData& level : Levels()) {
        if (!level.hasMultiplerFloors || level.cameraMoveDataList.size() < 2) continue;
        const float firstView = level.cameraMoveDataList[0].cameraPosY - 3.0f;
        const bool below = std::any_of(level.rollerHolderDataList.begin(), level.rollerHolderDataList.end(),
                                       [&](const RollerHolderData& s) { return s.position.y < firstView; });
        if (below) ++tall;
    }
    EXPECT_GE(tall, 4);
}

// Which camera entry shows a stand: the first whose view holds its height.
int FloorOf(const LevelData& level, float y) {
    for (std::size_t k = 0; k < level.cameraMoveDataList.size(); ++k) {
        const float c = level.cameraMoveDataList[k].cameraPosY;
        if (y >= c - 3.0f && y <= c + ViewTop) return static_cast<int>(k);
    }
    return -1;
}

TEST(ShippedLevelsTest, EveryLevelReadsClearly) {
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        SCOPED_TRACE(Name(i));
        const LevelData& record = Levels()[i];
        HeadlessLevel game(ShippedTuning(), record);
        ASSERT_TRUE(game.Start()) << game.Error();
        // A spool starts free exactly when nothing lies above it, and is sleeved when covered.
        for (int s = 0; s < game.StandCount(); ++s) {
            const RollerHolder& stand = *game.Stand(s);
            const bool covered = stand.GetBoxDebug()->CastUp(nullptr);
            const RollerHolderData& data = record.rollerHolderDataList[static_cast<std::size_t>(s)];
            EXPECT_EQ(data.enableToPick, !covered) << "stand " << s;
            EXPECT_EQ(stand.GetRoller()->SleeveShown(), covered) << "stand " << s;
        }
        // With the floors above cleared, every spool of a floor is seen, and every free one
        // can be tapped, from that floor's camera.
        LevelModel model(game);
        for (int k = 0; k < static_cast<int>(record.cameraMoveDataList.size()); ++k) {
            std::uint64_t remaining = 0;
            std::uint64_t floor = 0;
            for (int s = 0; s < game.StandCount(); ++s) {
                const int at = FloorOf(record, record.rollerHolderDataList[static_cast<std::size_t>(s)].position.y);
                EXPECT_GE(at, 0) << "stand " << s << " is below every camera";
                if (at >= k) remaining |= std::uint64_t{1} << s;
                if (at == k) floor |= std::uint64_t{1} << s;
            }
            const LevelModel::View& view = model.ViewAt(remaining, k);
            EXPECT_EQ(view.visible & floor, floor) << "camera " << k;
            EXPECT_EQ(view.tappable & view.free & floor, view.free & floor) << "camera " << k;
        }
    }
}

TEST(ShippedLevelsTest, EveryLevelIsProvenWinnableAndLaterLevelsAreHarder) {
    const auto& reports = Reports();
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(Name(i));
        EXPECT_TRUE(reports[i].complete);
        EXPECT_TRUE(reports[i].winnableWithChest);
        // Only the chest's introduction asks for it.
        if (!Levels()[i].revealSpawner) {
            EXPECT_TRUE(reports[i].winnableWithoutChest);
        }
        if (i >= RandomFrom) {
            // Replayed at random: choices matter, yet random play still often wins.
            EXPECT_LT(reports[i].Forgiveness(), 0.97);
            EXPECT_GT(reports[i].Forgiveness(), 0.15);
            EXPECT_GT(reports[i].deadEnds, 0u);
        }
    }
    // Forgiveness falls from block to block of six, breathers within a block allowed.
    std::vector<double> blocks;
    for (std::size_t from = RandomFrom; from + 6 <= reports.size(); from += 6) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + 6; ++i) sum += reports[i].Forgiveness();
        blocks.push_back(sum / 6.0);
    }
    ASSERT_GE(blocks.size(), 3u);
    for (std::size_t b = 1; b < blocks.size(); ++b) EXPECT_LT(blocks[b], blocks[b - 1]) << "block " << b;
}

TEST(ShippedLevelsTest, HandPointsAtAFirstSpoolThatFits) {
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(Name(i));
        const LevelData& record = Levels()[i];
        HeadlessLevel game(ShippedTuning(), record);
        ASSERT_TRUE(game.Start()) << game.Error();
        LevelModel model(game);
        const glm::vec3 hand = record.rollerHoldersToShowPositions.at(0);
        bool fits = false;
        for (const SolverStep& step : model.Moves(model.Start()))
            if (step.stand >= 0 && record.rollerHolderDataList[static_cast<std::size_t>(step.stand)].position == hand)
                fits = step.outcome != MoveOutcome::Lost;
        EXPECT_TRUE(fits);
    }
}

TEST(ShippedLevelsTest, WinningLinesWinInTheGame) {
    // The chest's introduction, the rainbow spool, two floors and three floors.
    const auto& reports = Reports();  // before any game: only one exists at a time
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < Levels().size(); ++i) index[Name(i)] = i;
    for (const char* name : {"Level4.json", "Level6.json", "Level10.json", "Level30.json"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(index.count(name));
        const std::size_t i = index[name];
        HeadlessLevel game(ShippedTuning(), Levels()[i]);
        ASSERT_TRUE(game.Start()) << game.Error();
        const HeadlessLevel::LineResult played = game.PlayLine(reports[i].winningLine);
        EXPECT_EQ(played.problem, "");
        EXPECT_EQ(played.state, GameState::FinishSuccess);
    }
}

} // namespace
} // namespace sk
