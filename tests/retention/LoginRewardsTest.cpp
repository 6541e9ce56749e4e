/*
 * Login rewards are tested through the controller of a built scene: a claim pays the current day,
 * moves the stored day on and starts a wait of 20 hours. Tests move the fake clock and let the
 * menu tick, since labels and readiness are refreshed on that tick. The stored day and last claim
 * live in preferences, so several tests rebuild the scene to see that they carry over.
 */
#include "RetentionFixture.h"

#include "game_flow/PlayerPrefKeys.h"
#include "retention/LoginReward.h"
#include "retention/LoginRewardItem.h"

#include <optional>

namespace sk::testing {
namespace {

class LoginRewardsTest : public RetentionFixture {
protected:
    // 72000 seconds between claims. This is shorter than the 24 hours after which the notification
    // fires, so a reward is already waiting by then.
    static constexpr std::int64_t Interval = 20 * 3600;

    void Claim() { Click(Login().claimButton); }
    std::string Label() { return Login().loginRewardsButtonText->GetText(); }
    // Hands back a copy of the first scheduled notification with this id, or nothing when there is
    // none.
    std::optional<platform::Notification> Scheduled(int id) {
        for (const platform::Notification& n : game.services->notifications.Scheduled())
            if (n.id == id) return n;
        return std::nullopt;
    }
};

TEST_F(LoginRewardsTest, FirstDayIsReadyAndAClaimMovesToACountdown) {
    LoginRewardsController& login = Login();
    EXPECT_EQ(Label(), "Ready");
    EXPECT_TRUE(login.IsRewardClaimable());
    ASSERT_EQ(login.RewardItems().size(), 7u);
    EXPECT_TRUE(login.RewardItems()[0]->IsGlowShown());
    EXPECT_TRUE(Shown(login.claimButton));
    const float gold = Balance(CurrencyType::Gold);
    Claim();
    LandFlights();
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gold), gold + 50.0f);
    // The stored day counts claimed days and is also the index of the next cell: 1 means cell 0 is
    // ticked and cell 1 glows.
    EXPECT_EQ(game.prefs->GetLoginRewardsDay(), 1);
    EXPECT_FALSE(login.IsRewardClaimable());
    EXPECT_TRUE(login.RewardItems()[0]->IsClaimedShown());
    EXPECT_TRUE(login.RewardItems()[1]->IsGlowShown());
    EXPECT_FALSE(login.RewardItems()[0]->IsGlowShown());
    EXPECT_EQ(login.RewardItems()[0]->backgroundImage->color, glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    EXPECT_FALSE(Shown(login.claimButton));
    EXPECT_TRUE(Shown(login.timeRemainingRect));
    // Two seconds of flight have passed on the fake clock's standstill: the full wait is left.
    EXPECT_EQ(Label(), "20h 0m");
    // A claim announces the next reward 24 hours on.
    const std::optional<platform::Notification> next = Scheduled(101);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->title, "Daily Login Reward is Ready");
    EXPECT_EQ(next->fireTime, game.services->clock.Now().AddSeconds(24 * 3600));
}

// The steps leave 3600, 3599, 0 and then -1 seconds. At 0 the label reads "0m 0s" and the reward
// is still locked; it takes one second more to turn to "Ready".
TEST_F(LoginRewardsTest, ReadyStrictlyAfterTheIntervalWithTheCountdownTextsOnTheWay) {
    Claim();
    MoveClock(Interval - 3600);
    EXPECT_EQ(Label(), "1h 0m");
    MoveClock(1);
    EXPECT_EQ(Label(), "59m 59s");
    EXPECT_EQ(Login().timeRemainingText->GetText(), "59m 59s");
    MoveClock(3599);
    EXPECT_FALSE(Login().IsRewardClaimable());
    EXPECT_EQ(Label(), "0m 0s");
    MoveClock(1);
    EXPECT_TRUE(Login().IsRewardClaimable());
    EXPECT_EQ(Label(), "Ready");
    EXPECT_TRUE(Login().RewardItems()[1]->IsGlowShown());
}

TEST_F(LoginRewardsTest, AWeekAwayClaimsExactlyOneDay) {
    Claim();
    // 168 hours hold eight full waits of 20 hours, yet the day rises by just one, from 1 to 2, and
    // the next wait starts at this claim.
    MoveClock(7 * 24 * 3600);
    ASSERT_TRUE(Login().IsRewardClaimable());
    Claim();
    EXPECT_EQ(game.prefs->GetLoginRewardsDay(), 2);
    EXPECT_FALSE(Login().IsRewardClaimable());
    EXPECT_TRUE(Login().RewardItems()[2]->IsGlowShown());
}

TEST_F(LoginRewardsTest, ClockSetBackLengthensTheWait) {
    Claim();
    // Two hours back are added to the 20 still to wait, giving 22.
    MoveClock(-2 * 3600);
    EXPECT_EQ(Label(), "22h 0m");
    EXPECT_FALSE(Login().IsRewardClaimable());
}

TEST_F(LoginRewardsTest, AdSkipDayAdvancesButCreditsNothing) {
    // The day is written straight to the preferences, and the restart builds a controller that
    // begins from it. Index 3 is the fourth cell.
    game.prefs->SetLoginRewardsDay(3);
    game.services->clock.AdvanceSeconds(Interval + 1);
    Restart();
    ASSERT_EQ(game.data.retention.loginRewards.loginRewards[3].rewardType, LoginReward::RewardType::AdSkip);
    ASSERT_TRUE(Login().IsRewardClaimable());
    EXPECT_TRUE(Shown(Login().RewardItems()[3]->adSkipNote));
    EXPECT_FALSE(Shown(Login().RewardItems()[2]->adSkipNote));
    const float gold = Balance(CurrencyType::Gold);
    const float gems = Balance(CurrencyType::Gem);
    Claim();
    LandFlights();
    EXPECT_EQ(game.prefs->GetLoginRewardsDay(), 4);
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gold), gold);
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gem), gems);
}

TEST_F(LoginRewardsTest, AllClaimedIsFinalAcrossARestartWhateverTheClock) {
    for (int day = 0; day < 7; ++day) {
        ASSERT_TRUE(Login().IsRewardClaimable()) << day;
        Claim();
        // Moving past the wait after the seventh claim too means that time alone would allow
        // another one; the finished state has to block it.
        MoveClock(Interval + 1);
    }
    EXPECT_TRUE(Login().ClaimedAllRewards());
    Restart();
    // Advancing the clock does not refresh the menu by itself, hence the Tick before the checks.
    game.services->clock.AdvanceDays(30);
    Tick();
    LoginRewardsController& login = Login();
    EXPECT_TRUE(login.ClaimedAllRewards());
    EXPECT_FALSE(login.IsRewardClaimable());
    EXPECT_EQ(Label(), "");
    EXPECT_FALSE(Shown(login.loginRewardsButtonLabel));
    EXPECT_FALSE(Shown(login.claimButton));
    EXPECT_FALSE(Shown(login.timeRemainingRect));
    EXPECT_TRUE(Shown(login.allRewardsClaimedText));
    for (LoginRewardItem* cell : login.RewardItems()) EXPECT_TRUE(cell->IsClaimedShown());
}

TEST_F(LoginRewardsTest, CreationAnnouncesTwentyFourHoursAfterTheLastClaim) {
    Claim();
    // 3 of the 24 hours have passed since the claim when the scene is rebuilt, so 21 remain.
    // Counting from the restart would give 24.
    game.services->clock.AdvanceSeconds(3 * 3600);
    Restart();
    // The reminder and the login notification of the new start; the login one 21 hours on.
    const std::optional<platform::Notification> next = Scheduled(101);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->fireTime, game.services->clock.Now().AddSeconds(21 * 3600));
}

} // namespace
} // namespace sk::testing
