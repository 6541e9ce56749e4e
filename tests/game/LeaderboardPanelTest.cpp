/*
 * Tests the leaderboard from its plain calculations up to the board in the running game. The point
 * list, the climb timing and the success rate are checked first, without a scene. The Board tests
 * then build the game to its menu and drive the panel, the rank system and the league system
 * together. A climb starts in the rank system, stores its result at once, plays on the panel and
 * calls back when the board is left, after the league-up screen if there was a promotion. A stored
 * rank or league has to be written to the preferences before Build.
 */
#include "leaderboard/LeaderboardPanel.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "leaderboard/LeaderboardData.h"
#include "leaderboard/LeaderboardItem.h"
#include "leaderboard/LeagueSystem.h"
#include "leaderboard/LeagueUpPanel.h"
#include "leaderboard/LevelResultRule.h"
#include "leaderboard/LevelResultTracker.h"
#include "game_flow/GameEvents.h"
#include "puzzle/RollerSpawner.h"
#include "leaderboard/PlayerRankSystem.h"
#include "screens/FinishSuccessPanel.h"
#include "screens/ScreenRoot.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace {

// Build asserts that the shipped panel has this many rows, so the calculations and the scene tests
// speak of the same board.
constexpr std::int32_t Rows = 7;

// The point list of climbs of several lengths: rows 7, the player in slot 1, starting at 50
// and ending at 90; rivals from 30 up to 102.
TEST(LeaderboardPointList, AnchorsTheEndsThePlayersScoresAndTheFallingPart) {
    constexpr std::int32_t S = 30, E = 102, P = 1, A = 50, B = 90;
    for (const std::int32_t climb : {0, 3, 10, 40}) {
        SCOPED_TRACE("climb of " + std::to_string(climb));
        engine::Random random(7u + static_cast<std::uint64_t>(climb));
        // One rival for each row but the player's, plus one for each place climbed: 6 entries for
        // a climb of 0 and 16 for a climb of 10.
        const std::int32_t N = climb + Rows - 1;
        const std::vector<std::int32_t> list = LeaderboardPanel::CreateRandomPointList(random, S, E, N, P, A, B, Rows);
        ASSERT_EQ(static_cast<std::int32_t>(list.size()), N);
        EXPECT_EQ(list.front(), S);
        EXPECT_EQ(list.back(), E);
        // Whole-number division: the four climbs give steps of 14, 9, 4 and 1.
        const std::int32_t step = (E - S) / (N - 1);
        // The rival that ends just under the player sits just under its final score.
        EXPECT_LT(list[static_cast<std::size_t>(N - P - 1)], B);
        // For a climb of 10 the step is 4, so this entry lies from 87 to 89. For a climb of 40 the
        // step is 1 and the entry must be exactly 89.
        EXPECT_GE(list[static_cast<std::size_t>(N - P - 1)], B - std::max(step - 1, 1));
        // The rivals that end on the board below the player: below its final score, rising
        // upwards up to the two drawn just under it.
        const std::int32_t fallingFrom = std::max(N - (Rows - 1) - 2, 1);
        // Entry N - 1 is the end anchor, which lies above the player's final score, so the loop
        // stops one short of it. A climb of 10 checks entries 8 to 14.
        for (std::int32_t k = fallingFrom; k <= N - 2; ++k) {
            EXPECT_LT(list[static_cast<std::size_t>(k)], B) << "entry " << k;
            // The first entry has no predecessor inside this part, and the last may equal the one
            // before it. With a step of 1 there is no room to demand strictly rising whole
            // numbers, so the longest climb skips this check.
            if (k > fallingFrom && k < N - P - 1 && step >= 2) {
                EXPECT_GT(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(k - 1)]) << "entry " << k;
            }
        }
        // A long climb keeps the player's start score in the starting board, under its slot.
        if (P + 1 < fallingFrom) {
            EXPECT_EQ(list[static_cast<std::size_t>(P + 1)], A);
        }
    }
}

TEST(LeaderboardClimbSchedule, SlowsEvenlyAndTheLastStepsBy012) {
    struct Case {
        std::int32_t count;
        std::vector<float> waits, moves;
    };
    // The first step takes a quarter of the base times 0.1 and 0.2. Later waits grow by 0.15 /
    // count and moves by 0.3 / count, until the last three steps add 0.12 each. With 10 steps the
    // waits grow by 0.015 up to 0.115, then jump to 0.235.
    const Case cases[] = {
        {10,
         {0.025f, 0.04f, 0.055f, 0.07f, 0.085f, 0.1f, 0.115f, 0.235f, 0.355f, 0.475f},
         {0.05f, 0.08f, 0.11f, 0.14f, 0.17f, 0.2f, 0.23f, 0.35f, 0.47f, 0.59f}},
        // Fewer than five steps never switch to the 0.12-second increments.
        {3, {0.025f, 0.075f, 0.125f}, {0.05f, 0.15f, 0.25f}},
        {5, {0.025f, 0.055f, 0.175f, 0.295f, 0.415f}, {0.05f, 0.11f, 0.23f, 0.35f, 0.47f}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("climb of " + std::to_string(c.count));
        const auto steps = LeaderboardPanel::ClimbSchedule(c.count, 0.1f, 0.2f);
        ASSERT_EQ(steps.size(), c.waits.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_NEAR(steps[i].wait, c.waits[i], 1e-5f) << "step " << i;
            EXPECT_NEAR(steps[i].move, c.moves[i], 1e-5f) << "step " << i;
        }
    }
}

TEST(LevelResultRule, RatesChestChargesKeptAndSpeed) {
    const LevelResultRule rule;  // 0.2..1, half chest half time, 30 s to 180 s
    struct Case {
        std::int32_t start, left;
        float seconds, rate;
    };
    // Starting with no charges counts as keeping them all: 105 s is half speed, so the third case
    // gives 0.2 + 0.8 x (0.5 + 0.25) = 0.8. Ending with more charges than at the start, or faster
    // than 30 s, earns no more than the full rate.
    for (const Case& c : {Case{3, 3, 10.0f, 1.0f}, Case{3, 0, 200.0f, 0.2f}, Case{0, 0, 105.0f, 0.8f},
                          Case{4, 2, 30.0f, 0.8f}, Case{2, 5, 0.0f, 1.0f}})
        EXPECT_NEAR(rule.SuccessRate(c.start, c.left, c.seconds), c.rate, 1e-5f) << c.start << " " << c.left << " " << c.seconds;
}

// The shipped board in the game scene, at the menu.
class Board : public ::testing::Test {
protected:
    void Build() {
        f.BuildToMenu();
        // The true argument includes inactive objects, which the panel needs because it stays
        // hidden until opened.
        panel = f.scene->FindObjectOfType<LeaderboardPanel>(true);
        rank = f.scene->FindObjectOfType<PlayerRankSystem>(true);
        leagues = f.scene->FindObjectOfType<LeagueSystem>(true);
        ASSERT_TRUE(panel && rank && leagues && panel->player && panel->leagueUpPanel);
        ASSERT_EQ(static_cast<std::int32_t>(panel->leaderboardItems.size()), Rows);
    }
    // The fallback of -1 is no valid rank or league, so a key that was never written can't pass
    // for a stored 0.
    int Stored(const char* key, int fallback = -1) const { return f.services->preferences.GetInt(key, fallback); }
    // Plays a climb of `places` from the current rank with a fixed gain.
    void Climb(std::int32_t places, std::function<void()> done) {
        // Both ends of the range are equal, so the success rate passed below has no influence on
        // the gain.
        rank->rankIncrease = {places, places};
        rank->UpdateLeaderboard(1.0f, std::move(done));
    }
    bool LeagueUpShown() const { return panel->leagueUpPanel->gameObject().ActiveInHierarchy(); }

    testing::GameFixture f;
    // Owned by the scene and null until Build has found them.
    LeaderboardPanel* panel = nullptr;
    PlayerRankSystem* rank = nullptr;
    LeagueSystem* leagues = nullptr;
};

TEST_F(Board, FirstOpeningFromTheMenuShowsTheStandingPlayer) {
    Build();
    EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "hidden until opened";
    panel->showButton->onClick.Raise();
    ASSERT_TRUE(panel->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(panel->closeButton->ActiveSelf()) << "opened from the menu it can be left at once";
    EXPECT_TRUE(panel->IsFinished());
    EXPECT_EQ(panel->player->rank, 50);
    EXPECT_EQ(panel->player->score, 50);
    EXPECT_EQ(panel->playerIndex, 1);
    EXPECT_EQ(panel->leaderboardItems[2]->score, 49);
    // The top rival's score is drawn at random, so only its range can be checked: 10 to 14 points
    // above the player's 50.
    const std::int32_t top = panel->leaderboardItems[0]->score;
    EXPECT_GE(top, 60);
    EXPECT_LE(top, 64);
    // Slot 0 is the top row. With the player at rank 50 in slot 1, the rows run from 49 down to
    // 55.
    for (std::int32_t i = 0; i < Rows; ++i) EXPECT_EQ(panel->leaderboardItems[static_cast<std::size_t>(i)]->rank, 49 + i);
    EXPECT_EQ(panel->leaderboardItems[0]->rankText->GetText(), "49");
    f.RunFor(2.0);
    EXPECT_EQ(panel->player->rank, 50) << "the standing board's check changes nothing";
    EXPECT_TRUE(panel->IsFinished());
    panel->continueButton->onClick.Raise();
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

TEST_F(Board, RankBadgesForTheFirstThreeNumbersAfterAndShownRanksHeldInRange) {
    Build();
    LeaderboardItem& row = *panel->leaderboardItems[0];
    ASSERT_EQ(row.leaderboardData->rankIcons.size(), 3u);
    struct Case {
        std::int32_t set, shown;
        bool badge;
    };
    // Ranks 3 and 4 lie on either side of the badge limit. A rank of 0 is raised to 1 and so gets
    // a badge; 1000000 is lowered to 999999.
    for (const Case& c : {Case{3, 3, true}, Case{4, 4, false}, Case{0, 1, true}, Case{1000000, 999999, false}}) {
        row.SetRank(c.set);
        EXPECT_EQ(row.rank, c.shown) << c.set;
        EXPECT_EQ(row.rankImage->gameObject().ActiveSelf(), c.badge) << c.set;
        EXPECT_EQ(row.rankText->gameObject().ActiveSelf(), !c.badge) << c.set;
        if (!c.badge) {
            EXPECT_EQ(row.rankText->GetText(), std::to_string(c.shown));
        }
    }
}

TEST_F(Board, AResultIsStoredBeforeTheClimbAndTheRankStopsAtOne) {
    f.services->preferences.SetInt(LeaderboardPanel::PlayerRankKey, 3);
    Build();
    Climb(10, {});
    // No frame has run since the climb began, so the value must have been stored up front. Ten
    // places up from rank 3 would pass the top, hence the stop at 1.
    EXPECT_EQ(Stored(LeaderboardPanel::PlayerRankKey), 1) << "never below 1";
    EXPECT_GE(Stored(LeaderboardPanel::PlayerScoreKey), 50 + 20);
    EXPECT_TRUE(panel->IsClimbing());
    EXPECT_EQ(rank->CurrentRank(), 1);
}

TEST_F(Board, ClimbFromTenScrollsThenMovesThePlayerUpAndPromotes) {
    f.services->preferences.SetInt(LeaderboardPanel::PlayerRankKey, 10);
    Build();
    int finished = 0;
    Climb(9, [&] { ++finished; });
    EXPECT_FALSE(panel->closeButton->ActiveSelf());
    // Continue does nothing while climbing.
    f.RunFor(1.2);
    // The click falls in the middle of the climb and must neither close the board nor run the
    // callback.
    panel->continueButton->onClick.Raise();
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(f.driver->RunUntil([&] { return LeagueUpShown(); }, 600));
    EXPECT_EQ(panel->player->rank, 1);
    EXPECT_EQ(panel->playerIndex, 0) << "the player's row moved into the top slot";
    EXPECT_EQ(leagues->CurrentLeague(), 1);
    EXPECT_EQ(Stored(LeagueSystem::LeagueKey), 1);
    // The stored rank has already been reset while the player's row still shows the 1 it reached.
    EXPECT_EQ(Stored(LeaderboardPanel::PlayerRankKey), rank->playerStartRank) << "the rank starts over";
    EXPECT_EQ(rank->CurrentRank(), rank->playerStartRank);
    EXPECT_FALSE(panel->closeButton->ActiveSelf());
    EXPECT_FALSE(panel->IsFinished());
    LeagueUpPanel& up = *panel->leagueUpPanel;
    EXPECT_EQ(up.oldLeagueName->GetText(), "Bronze League");
    EXPECT_EQ(up.newLeagueName->GetText(), "Silver League");
    EXPECT_EQ(up.animator->CurrentState(), "LeagueUp");

    // The continue button follows real time: it appears with the game paused.
    EXPECT_FALSE(up.continueButton->gameObject().ActiveSelf());
    f.scene->time().SetTimeScale(0.0f);
    // With the time scale at 0 only real time advances. The button is still hidden after 0.45 s
    // and shown after 0.55 s, so its delay must end between the two.
    f.RunFor(0.45);
    EXPECT_FALSE(up.continueButton->gameObject().ActiveSelf());
    f.RunFor(0.1);
    EXPECT_TRUE(up.continueButton->gameObject().ActiveSelf());
    f.scene->time().SetTimeScale(1.0f);
    up.continueButton->onClick.Raise();
    EXPECT_FALSE(LeagueUpShown());
    EXPECT_EQ(finished, 1) << "leaving the league-up screen leaves the board";
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    // Opened again from the menu, the board shows the new league and the rank started over.
    panel->showButton->onClick.Raise();
    EXPECT_EQ(leagues->leagueNameText->GetText(), "Silver League");
    EXPECT_EQ(panel->player->rank, rank->playerStartRank);
    EXPECT_EQ(panel->playerIndex, 1);
    EXPECT_TRUE(panel->IsFinished());
}

TEST_F(Board, InTheLastLeagueFirstPlaceEndsTheBoardWithoutAPromotion) {
    f.services->preferences.SetInt(LeaderboardPanel::PlayerRankKey, 4);
    // Leagues count from 0, so 4 is the last of the five.
    f.services->preferences.SetInt(LeagueSystem::LeagueKey, 4);
    Build();
    ASSERT_EQ(leagues->leagueData.size(), 5u);
    int finished = 0;
    Climb(5, [&] { ++finished; });
    // Nothing is clicked here: without a promotion to show, the board closes by itself and runs
    // the callback.
    ASSERT_TRUE(f.driver->RunUntil([&] { return finished > 0; }, 600));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(LeagueUpShown());
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(Stored(LeagueSystem::LeagueKey), 4);
    EXPECT_EQ(Stored(LeaderboardPanel::PlayerRankKey), rank->playerStartRank);
}

TEST_F(Board, AStoredLeagueBeyondTheLadderCountsAsItsLast) {
    f.services->preferences.SetInt(LeagueSystem::LeagueKey, 99);
    Build();
    EXPECT_EQ(leagues->CurrentLeague(), 4);
    EXPECT_EQ(leagues->GetCurrentLeagueData().leagueName, "Diamond League");
}

TEST_F(Board, AWonLevelIsRatedByTheChestChargesKeptAndItsPace) {
    Build();
    auto* tracker = f.scene->FindObjectOfType<LevelResultTracker>(true);
    ASSERT_TRUE(tracker && f.objects.rollerSpawner);
    EXPECT_FLOAT_EQ(tracker->LastSuccessRate(), tracker->rule.minRate) << "nothing won yet";
    // The charges are set before each event is raised, because the tracker takes its counts from
    // the spawner around those events: 4 at the start, 2 at the end.
    f.objects.rollerSpawner->count = 4;
    f.scene->events().Raise(events::GameplayStarted{});
    f.RunFor(105.0);
    f.objects.rollerSpawner->count = 2;
    f.scene->events().Raise(events::GameplayFinished{false});
    EXPECT_FLOAT_EQ(tracker->LastSuccessRate(), tracker->rule.minRate) << "a lost level rates nothing";
    // No new start is raised after the loss, so this win is still measured from the first start,
    // with its 4 charges and 105 s.
    f.scene->events().Raise(events::GameplayFinished{true});
    EXPECT_NEAR(tracker->LastSuccessRate(), tracker->rule.SuccessRate(4, 2, 105.0f), 0.01f);
    // Half the charges kept and a time halfway between 30 s and 180 s earn 0.25 each, 0.6 in all.
    // The tolerance of 0.01 leaves room for under 4 s of drift from stepping in frames.
    EXPECT_NEAR(tracker->LastSuccessRate(), 0.2f + 0.8f * (0.25f + 0.25f), 0.01f);
}

TEST_F(Board, LeavingTheWonScreenPlaysOneClimbBeforeTheMenu) {
    Build();
    FinishSuccessPanel* won = f.scene->FindObjectOfType<ScreenRoot>(true)->finishSuccessPanel;
    ASSERT_NE(won, nullptr);
    f.objects.gameManager->ChangeCurrentGameState(GameState::Gameplay);
    f.objects.gameManager->ChangeCurrentGameState(GameState::FinishSuccess);
    won->LeaveToMenu();
    won->LeaveToMenu();  // a second click
    EXPECT_TRUE(panel->gameObject().ActiveInHierarchy());
    EXPECT_EQ(f.State(), GameState::FinishSuccess);
    // No level played: the lowest rate, 5 + 0.2 x 10 places, times 0.8 to 1.1.
    const int stored = Stored(LeaderboardPanel::PlayerRankKey);
    // The gain is 6 or 7 places from rank 50. A second climb from the repeated click would bring
    // the rank well below 43, so this range also shows that only one was played.
    EXPECT_GE(stored, 50 - 7);
    EXPECT_LE(stored, 50 - 6);
    ASSERT_TRUE(f.LeaveBoard());
    EXPECT_EQ(f.State(), GameState::Menu);
    EXPECT_EQ(Stored(LeaderboardPanel::PlayerRankKey), stored);
}

} // namespace
} // namespace sk
