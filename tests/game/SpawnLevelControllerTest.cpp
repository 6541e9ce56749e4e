/*
 * Checks how the stored "Level" number, which counts from 1, becomes an index into the level list,
 * and how wins, losses and restarts move the two. A test sets the preference or the list before
 * Build or BuildToMenu, because the index is worked out while the game is built. Up to the end of
 * the list number and index rise together; after that the number goes on counting while the index
 * is drawn at random from 6 upwards.
 */
#include "levels/SpawnLevelController.h"

#include "levels/LevelData.h"
#include "puzzle/GameplayController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace sk {
namespace {

class LevelProgression : public ::testing::Test {
protected:
    // Grows the level list to `count` records (copies of the shipped ones, each made
    // recognisable by its spawnNewRollerCount).
    void UseLevelCount(int count) {
        auto& levels = game.data.levels.Levels();
        // The copy has to come before clear(), since the loop refills the same vector it reads
        // from; the modulo repeats the records when count exceeds their number.
        const auto shipped = levels;
        levels.clear();
        for (int i = 0; i < count; ++i) {
            levels.push_back(shipped[static_cast<std::size_t>(i) % shipped.size()]);
            levels.back().spawnNewRollerCount = 100 + i;
        }
    }
    SpawnLevelController& controller() { return *game.objects.spawnLevelController; }

    testing::GameFixture game;
};

TEST_F(LevelProgression, IndexFollowsTheStoredLevelModuloTheListWhenCreated) {
    UseLevelCount(30);
    // The number counts from 1, so 45 gives (45 - 1) mod 30 = 14. For the smallest int,
    // subtracting 1 does not fit in 32 bits.
    const struct {
        int stored;
        int index;
    } cases[] = {{1, 0}, {2, 1}, {30, 29}, {31, 0}, {45, 14}, {61, 0},
                 // The ends of a hand-edited 32-bit number: (max - 1) mod 30 = 6, (min - 1) mod 30 = 21.
                 {std::numeric_limits<int>::max(), 6}, {std::numeric_limits<int>::min(), 21}};
    for (const auto& c : cases) {
        // Each case builds its own game and takes only the lengthened list from the fixture's
        // game, which stays unbuilt here.
        testing::GameFixture fresh;
        fresh.data.levels = game.data.levels;
        fresh.services->preferences.SetInt("Level", c.stored);
        fresh.Build();
        EXPECT_EQ(fresh.objects.spawnLevelController->LevelIndex(), c.index) << c.stored;
    }
}

TEST_F(LevelProgression, NoStoredLevelStartsAtTheFirstRecord) {
    game.BuildToMenu();
    EXPECT_EQ(game.StoredLevel(), 1);
    EXPECT_EQ(controller().LevelIndex(), 0);
    // Addresses are compared: the controller hands out the record inside the loaded list, not a
    // copy.
    EXPECT_EQ(controller().GetCurrentLevel(), &game.data.levels.Levels()[0]);
    EXPECT_EQ(controller().LevelFile(), "Level1.json");
}

TEST_F(LevelProgression, WinsPlayTheListInOrderThenDrawFromTheSeventhRecordOn) {
    UseLevelCount(30);
    game.Build();
    // 29 wins lead from index 0 to 29, with the stored number one ahead; the next win is the first
    // to draw.
    for (int k = 1; k < 30; ++k) {
        controller().IncreaseLevel();
        EXPECT_EQ(controller().LevelIndex(), k);
        EXPECT_EQ(game.StoredLevel(), k + 1);
    }
    std::set<int> drawn;
    // For even, independent draws, the chance that 400 of them miss a given one of the 24 records
    // is (23/24)^400, about 4 in 100 million.
    for (int i = 0; i < 400; ++i) {
        controller().IncreaseLevel();
        EXPECT_GE(controller().LevelIndex(), 6);
        EXPECT_LT(controller().LevelIndex(), 30);
        drawn.insert(controller().LevelIndex());
    }
    EXPECT_EQ(game.StoredLevel(), 430);
    EXPECT_EQ(drawn.size(), 24u) << "every record from index 6 to 29 is drawn";
}

TEST_F(LevelProgression, RestartAfterTheListResumesAtTheStoredPositionNotTheDraw) {
    UseLevelCount(30);
    game.services->preferences.SetInt("Level", 30);
    game.Build();
    // The win stores 31 and draws an index of at least 6. Recalculating gives (31 - 1) mod 30 = 0,
    // which the draw cannot produce, so the two sources stay distinguishable.
    controller().IncreaseLevel();
    EXPECT_EQ(game.StoredLevel(), 31);
    EXPECT_GE(controller().LevelIndex(), 6);
    controller().CalculateCurrentLevelIndex();  // what a new start does
    EXPECT_EQ(controller().LevelIndex(), 0);
}

TEST_F(LevelProgression, DecreaseStopsAtZeroAndKeepsTheStoredLevel) {
    game.services->preferences.SetInt("Level", 2);
    game.Build();
    // Stored level 2 starts at index 1: the first call reaches 0 and the second must not go below
    // it.
    controller().DecreaseLevel();
    controller().DecreaseLevel();
    EXPECT_EQ(controller().LevelIndex(), 0);
    EXPECT_EQ(game.StoredLevel(), 2);
}

TEST_F(LevelProgression, SpawnDataRunsAheadOfTheCurrentLevelAfterAWin) {
    game.BuildToMenu();
    LevelData* onScreen = controller().GetCurrentLevel();
    // The win moves the spawn data to the next record, while the current level stays the one on
    // screen until PrepareNewLevel.
    controller().IncreaseLevel();
    EXPECT_EQ(controller().GetCurrentLevel(), onScreen);
    EXPECT_EQ(&controller().GetLevelSpawnData(), &game.data.levels.Levels()[1]);
    controller().PrepareNewLevel();
    EXPECT_EQ(controller().GetCurrentLevel(), &game.data.levels.Levels()[1]);
}

TEST_F(LevelProgression, LossRestartAndReturnKeepTheIndex) {
    game.services->preferences.SetInt("Level", 3);
    game.BuildToMenu();
    auto& gameplay = *game.objects.gameplayController;
    game.objects.gameManager->StartGameplay();
    gameplay.FinishGameplay(false, 0.0f);
    gameplay.RestartLevel();
    game.objects.gameManager->ReturnMenu();
    EXPECT_EQ(controller().LevelIndex(), 2);
    EXPECT_EQ(game.StoredLevel(), 3);
    EXPECT_EQ(controller().GetCurrentLevel(), &game.data.levels.Levels()[2]);
}

TEST_F(LevelProgression, StoredLevelBelowOneStillLandsInTheList) {
    game.services->preferences.SetInt("Level", -2);
    game.Build();
    // The C++ remainder takes the sign of the dividend, so adding n and reducing again is what
    // brings -3 into the range 0 to n - 1.
    const int n = static_cast<int>(game.data.levels.Levels().size());
    EXPECT_EQ(controller().LevelIndex(), ((-2 - 1) % n + n) % n);
}

} // namespace
} // namespace sk
