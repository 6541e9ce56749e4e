/*
 * Two features are tested here: the notifications the game schedules and the prompt that asks for
 * a rating. Notifications carry fixed ids, 100 for the reminder, 101 for the login reward and 102
 * for the wheel, and a new one replaces the older one of its id. The rating tests raise the events
 * of a finished level by hand, then click stars and the rate button. A stored flag limits the
 * prompt to one showing, also across restarts.
 */
#include "RetentionFixture.h"

#include "engine/ui/Image.h"
#include "game_flow/LevelSaveData.h"
#include "platform/FileNotifications.h"
#include "platform/IPreferenceStore.h"
#include "platform/ServiceTestSupport.h"
#include "retention/NotificationManager.h"

namespace sk::testing {
namespace {

class NotificationsTest : public RetentionFixture {};

TEST_F(NotificationsTest, TwoStartsLeaveOneReminderADayAfterTheSecond) {
    // Five hours apart, the two starts plan different fire times, so the check below can tell the
    // second reminder from the first.
    game.services->clock.AdvanceSeconds(5 * 3600);
    Restart();
    int reminders = 0;
    for (const platform::Notification& n : game.services->notifications.Scheduled()) {
        if (n.id != 100) continue;
        ++reminders;
        EXPECT_EQ(n.fireTime, game.services->clock.Now().AddSeconds(24 * 3600));
        EXPECT_EQ(n.title, game.data.retention.reminder.title);
        EXPECT_EQ(n.channelId, "vantu_1");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
    }
    EXPECT_EQ(reminders, 1);
    // The channel was registered at both starts, but the list still holds one entry.
    const auto channels = game.services->notifications.Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Vantu Channel");
    EXPECT_EQ(channels[0].importance, platform::NotificationImportance::Default);
}

TEST_F(NotificationsTest, AnnouncementsReplaceTheirKindAndMayLieInThePast) {
    // The first wheel announcement, 8 hours ahead, must be gone once the second arrives, which is
    // due in 3600 + 1800 + 15 = 5415 seconds. The negative login time, -2 hours and -10 minutes,
    // is scheduled 7800 seconds in the past rather than dropped or moved to now.
    Raise(events::FreeSpinReadyWhen{TimeUntilReady{8.0f, 0.0f, 0.0f}});
    Raise(events::FreeSpinReadyWhen{TimeUntilReady{1.0f, 30.0f, 15.0f}});
    Raise(events::LoginRewardWhen{TimeUntilReady{-2.0f, -10.0f, 0.0f}});
    const platform::LocalDateTime now = game.services->clock.Now();
    int wheel = 0;
    for (const platform::Notification& n : game.services->notifications.Scheduled()) {
        if (n.id == 102) {
            ++wheel;
            EXPECT_EQ(n.fireTime, now.AddSeconds(3600 + 30 * 60 + 15));
        }
        if (n.id == 101) {
            EXPECT_EQ(n.fireTime, now.AddSeconds(-(2 * 3600 + 10 * 60)));
        }
    }
    EXPECT_EQ(wheel, 1);
}

// Building the scene cancels, registers the channel, plans the reminder and the login
// reward: the schedule's file takes that as one write at the frame's end, and none when a
// start leaves it as it was.
TEST(NotificationFileTest, BuildingTheSceneWritesTheScheduleAtMostOnce) {
    // The directory and the file object are declared before the game because the game's services
    // point at the file and must not outlive it.
    platform::testing::TempDir dir;
    platform::FileNotifications file(dir / "notifications.json", "");
    GameFixture game;
    game.context->services.notifications = &file;
    const auto startToMenu = [&] {
        // Counted before the old scene goes, so a write during teardown would show up too.
        const int before = file.FileWrites();
        game.scene.reset();
        game.scene = std::make_unique<engine::Scene>();
        game.driver = std::make_unique<engine::FixedStepDriver>(*game.scene);
        game.objects = BuildGameScene(*game.scene, *game.context);
        EXPECT_EQ(file.FileWrites(), before) << "written while the scene was built";
        // EndFrame is called by hand after each step, since this is where the schedule reaches the
        // disk. The limit of 600 frames keeps a start that never reaches the menu from hanging the
        // test.
        for (int frame = 0; frame < 600 && game.State() != GameState::Menu; ++frame) {
            game.StepFrames(1);
            game.context->services.EndFrame();
        }
        EXPECT_EQ(game.State(), GameState::Menu);
        return file.FileWrites() - before;
    };
    EXPECT_EQ(startToMenu(), 1);
    const std::vector<platform::Notification> planned = file.Scheduled();
    EXPECT_EQ(planned.size(), 2u) << "the reminder and the login reward";
    EXPECT_EQ(startToMenu(), 0) << "started again at the same moment: the same schedule";
    EXPECT_EQ(file.Scheduled(), planned);
    // A minute later the reminder is due a minute later as well, so the schedule differs and is
    // written once.
    game.services->clock.AdvanceSeconds(60);
    EXPECT_EQ(startToMenu(), 1);
    // A second object reads the file from disk, which shows that the stored schedule equals the
    // one in memory.
    EXPECT_EQ(platform::FileNotifications(dir / "notifications.json", "").Scheduled(), file.Scheduled());
    game.scene.reset();
}

class RateUsTest : public RetentionFixture {
protected:
    // A level finished with the stored number at `level` afterwards, then back to the menu.
    void Finish(int storedLevel, bool won) {
        // The stored level is the one to play next: after winning level 1 it is 2. It is set
        // before the events because handlers may read it while they run.
        game.levelSave->SetLevel(storedLevel);
        Raise(events::GameplayFinished{won});
        // Two state changes follow the result, first to the finish screen and then to the menu, in
        // the order a played level would give.
        Raise(events::GameStateChanged{GameState::Gameplay, won ? GameState::FinishSuccess : GameState::FinishFail});
        Raise(events::GameStateChanged{won ? GameState::FinishSuccess : GameState::FinishFail, GameState::Menu});
    }
    bool Stored() const { return game.services->preferences.GetInt(RateUsPanel::IsReviewChecked, 0) == 1; }
    void Rate(int stars) {
        // Stars count from 1 and buttons from 0. `at` throws for a rating without a button.
        Click(RateUs().starButtons.at(static_cast<std::size_t>(stars - 1)));
        Click(RateUs().rateButton);
    }
};

TEST_F(RateUsTest, DueFromTheReviewLevelAndShownOnceAfterAWin) {
    ASSERT_EQ(RateUs().reviewLevel, 3);
    Finish(2, true);  // level 1 won
    EXPECT_FALSE(RateUs().IsShown());
    Finish(3, true);  // level 2 won
    EXPECT_TRUE(RateUs().IsShown());
    // The flag is stored as soon as the prompt appears, so closing it without rating also uses up
    // the one showing.
    EXPECT_TRUE(Stored());
    Click(RateUs().backButton);
    EXPECT_FALSE(RateUs().IsShown());
    EXPECT_TRUE(Stored());
    Finish(4, true);
    EXPECT_FALSE(RateUs().IsShown());
    Restart();
    Finish(5, true);
    EXPECT_FALSE(RateUs().IsShown());
    EXPECT_TRUE(RateUs().IsChecked());
}

// The menu opens in the middle of a frame, after that frame's Starts: the prompt must not be
// drawn over it in that frame or any other until it is due.
TEST_F(RateUsTest, NeverActiveOverTheMenuBeforeItIsDue) {
    // Built by hand instead of with Restart, which would run to the menu without looking at the
    // frames on the way.
    game.scene.reset();
    game.scene = std::make_unique<engine::Scene>();
    game.driver = std::make_unique<engine::FixedStepDriver>(*game.scene);
    game.objects = BuildGameScene(*game.scene, *game.context);
    int activeFrames = 0;
    // Serves as the stop condition of RunUntil and counts along the way, so the prompt is looked
    // at whenever the condition is evaluated.
    const auto seen = [&] {
        if (RateUs().gameObject().ActiveInHierarchy()) ++activeFrames;
        return game.State() == GameState::Menu;
    };
    EXPECT_FALSE(RateUs().gameObject().ActiveInHierarchy());
    ASSERT_TRUE(game.driver->RunUntil(seen, 600));
    for (int i = 0; i < 30; ++i) {
        game.StepFrames(1);
        seen();
    }
    EXPECT_EQ(activeFrames, 0);
    EXPECT_FALSE(RateUs().IsShown());
}

TEST_F(RateUsTest, ALossMakesItDueForTheNextWin) {
    Finish(3, false);
    EXPECT_FALSE(RateUs().IsShown());
    // The loss at the review level shows nothing but is remembered, and the next win brings the
    // prompt up.
    EXPECT_TRUE(RateUs().IsReview());
    Finish(4, true);
    EXPECT_TRUE(RateUs().IsShown());
}

TEST_F(RateUsTest, FewStarsOnlyThankAndFourLockTheBackButtonAndAskForTheReview) {
    Finish(3, true);
    Click(RateUs().starButtons[4]);
    // The later click lowers the rating from 5 to 2, so the third to fifth stars must go dark
    // again.
    Click(RateUs().starButtons[1]);
    EXPECT_EQ(RateUs().CurrentStarRating(), 2);
    for (std::size_t i = 0; i < RateUs().starButtons.size(); ++i) {
        const auto* image = RateUs().starButtons[i]->GetComponent<engine::Image>();
        EXPECT_EQ(image->sprite, i < 2 ? RateUs().lightStarSprite : RateUs().unlightStarSprite);
    }
    Click(RateUs().rateButton);
    EXPECT_TRUE(Shown(RateUs().thankYouText));
    EXPECT_FALSE(Shown(RateUs().rateButton));
    EXPECT_TRUE(RateUs().backButton->interactable);
    // A few frames give a review request time to start, so a count of 0 means that none was made.
    game.StepFrames(3);
    EXPECT_EQ(game.services->review.RequestCount(), 0);
}

TEST_F(RateUsTest, FourStarsLockTheBackButtonForFourSecondsAndLaunchTheReview) {
    Finish(3, true);
    const std::string back = RateUs().backButtonText->GetText();
    Rate(4);
    EXPECT_FALSE(RateUs().backButton->interactable);
    EXPECT_EQ(RateUs().backButtonText->GetText(), "Loading...");
    // Frames and polls alternate because the review service answers when polled and the scene
    // picks the answer up in a later frame.
    for (int i = 0; i < 4; ++i) {
        game.StepFrames(1);
        game.services->review.Poll();
    }
    EXPECT_EQ(game.services->review.RequestCount(), 1);
    EXPECT_EQ(game.services->review.Launched().size(), 1u);
    // 3.5 seconds and the four frames before them stay short of the 4-second lock; another 0.6
    // passes it, and the button gets its former text back.
    game.RunFor(3.5);
    EXPECT_FALSE(RateUs().backButton->interactable);
    game.RunFor(0.6);
    EXPECT_TRUE(RateUs().backButton->interactable);
    EXPECT_EQ(RateUs().backButtonText->GetText(), back);
}

TEST_F(RateUsTest, AFailedRequestEndsSilentlyAndInactivePanelAsksAtOnce) {
    game.services->review.ScriptRequestError(-1, "quota");
    // With the panel switched off, the win sends the request directly and still stores the flag.
    // The scripted error must be set before that, and it leads neither to a second request nor to
    // a launch.
    RateUs().isActive = false;
    Finish(3, true);
    EXPECT_FALSE(RateUs().IsShown());
    EXPECT_TRUE(Stored());
    for (int i = 0; i < 3; ++i) game.services->review.Poll();
    EXPECT_EQ(game.services->review.RequestCount(), 1);
    EXPECT_TRUE(game.services->review.Launched().empty());
}

} // namespace
} // namespace sk::testing
