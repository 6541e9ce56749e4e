/*
 * Uses the game's service interfaces on one side and inspects the test doubles behind them on the
 * other. Calls go in through PlatformServices; EndFrame then delivers queued review results, shows
 * due notifications and flushes preferences, with time moved only by the test's clock.
 */
#include "platform/TestServices.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(TestServicesTest, EndFrameDrivesTheDoublesLikeTheRealServices) {
    std::unique_ptr<TestServices> doubles = MakeTestServices();
    const PlatformServices services = doubles->Services();

    // The scripted error is used up by the first request, so the second one succeeds with a store
    // page address.
    doubles->review.ScriptRequestError(-1, "quota");
    std::vector<std::string> outcomes;
    const auto request = [&] {
        // The callback runs later, inside EndFrame, and writes to outcomes by reference, so
        // outcomes must live until then.
        services.review->RequestReviewFlow([&](const ReviewRequestResult& result) {
            outcomes.push_back(result.Ok() ? result.info->storePageUrl : result.error);
        });
    };
    request();
    request();
    EXPECT_TRUE(outcomes.empty());

    services.notifications->Schedule(
        Notification{102, "vantu_1", "Free Wheel is Ready", "Come back and get your reward", "icon_0", "icon_1",
                     doubles->clock.Now().AddSeconds(8 * 3600)});
    services.preferences->SetInt("Level", 2);
    services.EndFrame();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"quota", "https://store.example/spoolknit"}));
    EXPECT_TRUE(doubles->notifications.Shown().empty());
    EXPECT_EQ(doubles->preferences.FlushCount(), 1);

    // Moves the clock exactly to the due time, so a notification must show at that moment and not
    // only after it.
    doubles->clock.AdvanceSeconds(8 * 3600);
    services.EndFrame();
    ASSERT_EQ(doubles->notifications.Shown().size(), 1u);
    EXPECT_EQ(doubles->notifications.Shown()[0].id, 102);
}

TEST(TestServicesTest, RecordersKeepWhatTheGameSent) {
    TestServices doubles;
    const PlatformServices services = doubles.Services();
    services.analytics->GameStarted(7);
    services.analytics->GameFinished(true, 0, 7);
    services.analytics->DesignEvent("Level:8:Time", 37.0f);
    ASSERT_EQ(doubles.analytics.Events().size(), 3u);
    EXPECT_EQ(doubles.analytics.Events()[1].ToString(), "GameFinished completed=1 score=0 level=7");
    EXPECT_EQ(doubles.analytics.Events()[2].ToString(), "Level:8:Time value=37");

    services.haptics->Play(HapticPulse::Success);
    services.haptics->LightImpact();
    EXPECT_EQ(doubles.haptics.Pulses(), (std::vector<HapticPulse>{HapticPulse::Success, HapticPulse::LightImpact}));

    EXPECT_FALSE(services.urlOpener->Open("javascript:alert(1)"));
    EXPECT_TRUE(services.urlOpener->Open(services.config->privacyPolicyUrl));
    // The refused address must leave no entry, which is why the list holds one item after two
    // calls.
    EXPECT_EQ(doubles.urlOpener.Opened(), std::vector<std::string>{"https://spoolknit.example/privacy"});

    // Without any phrases set, the lookup must still give a text to show.
    EXPECT_EQ(services.localization->GetText("You", "You"), "You");
    doubles.localization.SetPhrase("en", "You", "You");
    doubles.localization.SetPhrase("de", "You", "Du");
    ASSERT_TRUE(services.localization->SetLanguage("de"));
    EXPECT_EQ(services.localization->GetText("You"), "Du");
}

} // namespace
} // namespace sk::platform
