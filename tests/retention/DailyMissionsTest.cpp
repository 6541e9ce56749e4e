/*
 * Daily missions are tested on two levels: the first tests drive one DailyMission over in-memory
 * stores, the fixture tests drive the controller inside a built game scene. Progress enters
 * through direct updates or through raised gameplay and currency events, is held between 0 and 1,
 * and makes a row claimable at 1. Claimed rows then feed the main reward, so the tests follow the
 * order progress, claim, main reward. The fake clock stands still until a test moves it, which
 * lets the countdown and reset checks be exact to the second.
 */
#include "RetentionFixture.h"

#include "engine/events/EventHub.h"
#include "engine/ui/Slider.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/FakeClock.h"
#include "platform/MemoryLocalization.h"
#include "platform/MemoryPreferenceStore.h"
#include "retention/DailyMission.h"
#include "retention/DailyMissionItem.h"
#include "retention/RetentionEvents.h"
#include "retention/RetentionReward.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace sk::testing {
namespace {

using MissionType = DailyMission::MissionType;

// One mission over an in-memory store, counting its change announcements.
struct MissionBench {
    // Declaration order matters here: `prefs` is built over the three services above it, and
    // `counter` subscribes to `hub`, so they must come later. Members are destroyed in reverse,
    // which drops the subscription before the hub and the mission it reads.
    platform::MemoryPreferenceStore store;
    platform::FakeClock clock;
    platform::MemoryLocalization localization;
    PlayerPrefKeys prefs{store, clock, localization};
    engine::EventHub hub;
    DailyMission mission;
    int updates = 0;
    // The handler keeps `this`, so a bench must stay where it was built; a copied or moved one
    // would count into the old object.
    engine::Connection counter = hub.Subscribe<events::OnMissionDataUpdated>(
        [this](const events::OnMissionDataUpdated& e) {
            EXPECT_EQ(e.id, mission.id());
            ++updates;
        });

    // Type and target are set before Bind because together they form the id, under which progress
    // is stored.
    MissionBench(MissionType type, int target) {
        mission.missionType = type;
        mission.amount = target;
        mission.Bind(prefs, hub);
    }
};

TEST(DailyMissionTest, IdIsTypeNameAndTargetSoProgressIsStoredUnderIt) {
    MissionBench bench(MissionType::EarnGold, 500);
    EXPECT_EQ(bench.mission.id(), "EarnGold500");
    // 125 of 500 is 0.25, found in the store under the id followed by "Completion".
    bench.mission.UpdateProgressionAmount(125);
    EXPECT_FLOAT_EQ(bench.store.GetFloat("EarnGold500Completion"), 0.25f);
    EXPECT_EQ(MissionBench(MissionType::CompleteLevels, 5).mission.id(), "CompleteLevels5");
}

// Units are divided by the target: three reports of 1 against 3 give 1/3, 2/3 and 1, with one
// announcement for each. Being complete means progress has reached 1; `missionCompleted` stays
// false here because nothing has claimed the reward.
TEST(DailyMissionTest, ProgressByUnitsReachesOneAndThenStaysSilent) {
    MissionBench bench(MissionType::CompleteLevels, 3);
    bench.mission.UpdateProgressionAmount(1);
    EXPECT_NEAR(bench.mission.completionPercent(), 1.0f / 3.0f, 1e-6f);
    EXPECT_FALSE(bench.mission.isComplete());
    bench.mission.UpdateProgressionAmount(1);
    bench.mission.UpdateProgressionAmount(1);
    EXPECT_FLOAT_EQ(bench.mission.completionPercent(), 1.0f);
    EXPECT_TRUE(bench.mission.isComplete());
    EXPECT_FALSE(bench.mission.missionCompleted());
    EXPECT_EQ(bench.updates, 3);
    bench.mission.UpdateProgressionAmount(1);  // already clamped at 1
    // -5 units against a target of 3 would take progress from 1 to about -0.67, so it is held at
    // 0. That is one real change, hence the fourth announcement.
    bench.mission.UpdateProgressionAmount(-5);
    EXPECT_EQ(bench.updates, 4);  // the negative report moves it back down
    EXPECT_FLOAT_EQ(bench.mission.completionPercent(), 0.0f);
}

// 0.50009 lies 0.00009 from the stored 0.5 and is dropped without being stored, so the value stays
// 0.5. 0.5002 lies 0.0002 away and goes through. The threshold keeps tiny changes from raising
// events.
TEST(DailyMissionTest, ChangesBelowOneTenThousandthAreIgnored) {
    MissionBench bench(MissionType::EarnGold, 1000);
    bench.mission.UpdateProgressionPercent(0.5f);
    EXPECT_EQ(bench.updates, 1);
    bench.mission.UpdateProgressionPercent(0.50009f);
    EXPECT_EQ(bench.updates, 1);
    EXPECT_FLOAT_EQ(bench.mission.completionPercent(), 0.5f);
    bench.mission.UpdateProgressionPercent(0.5002f);
    EXPECT_EQ(bench.updates, 2);
    bench.mission.UpdateProgressionPercent(3.0f);  // held at 1
    EXPECT_FLOAT_EQ(bench.mission.completionPercent(), 1.0f);
}

TEST(DailyMissionTest, IconCountIsAThirdHeldBetweenFiveAndThirty) {
    // The third is cut to a whole number before the limits apply: 17 / 3 gives 5, 18 / 3 gives 6
    // and 89 / 3 gives 29. 300 would give 100 and is held at 30; zero and negative amounts end at
    // the lower limit of 5.
    const std::pair<int, int> cases[] = {{0, 5}, {10, 5}, {17, 5}, {18, 6}, {60, 20}, {89, 29}, {90, 30}, {300, 30}, {-40, 5}};
    for (const auto& [amount, icons] : cases) EXPECT_EQ(RewardIconCount(amount), icons) << amount;
}

TEST(DailyMissionTest, ShippedMissionPhrasesAreInBothPhraseTables) {
    // The path is relative, so the test has to run from the directory that holds `data`.
    auto loaded = AuthoredData::Load("data");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    for (const char* language : {"en", "de"}) {
        std::ifstream in(std::string("data/localization/") + language + ".json");
        // A missing or broken language file makes parse throw, which fails the test instead of
        // passing over an empty table.
        const nlohmann::json phrases = nlohmann::json::parse(in);
        for (const DailyMission& mission : loaded.Value().retention.missions.missions)
            for (const std::string& phrase : {mission.title, mission.preDescription, mission.postDescription})
                EXPECT_TRUE(phrases.contains(phrase)) << language << ": " << phrase;
        // These phrases are fixed texts rather than authored mission data, so the loop above would
        // not reach them.
        for (const char* phrase : {"Mission Completed", "Ready", "Free", "Spin", "Loading..."})
            EXPECT_TRUE(phrases.contains(phrase)) << language << ": " << phrase;
    }
}

class DailyMissionsControllerTest : public RetentionFixture {
protected:
    // Completes and claims mission i through its row.
    void ClaimRow(std::size_t i) {
        // `at` throws for a row that does not exist, rather than reading past the list.
        DailyMissionItem* row = Missions().missionItems.at(i);
        row->Mission()->UpdateProgressionPercent(1.0f);
        // No frame runs between the update and this check, so the row must react to the mission's
        // change at once. A failed ASSERT leaves this helper but not the calling test, which goes
        // on to its own checks.
        ASSERT_TRUE(Shown(row->claimButton));
        Click(row->claimButton);
    }
};

TEST_F(DailyMissionsControllerTest, FreshInstallShowsEveryMissionAtZeroAndTheFullInterval) {
    DailyMissionsController& missions = Missions();
    ASSERT_EQ(missions.Missions().size(), 3u);
    for (DailyMissionItem* row : missions.missionItems) {
        EXPECT_TRUE(Shown(row->completionSlider));
        EXPECT_FALSE(Shown(row->claimButton));
        EXPECT_FALSE(Shown(row->claimedImage));
    }
    EXPECT_FLOAT_EQ(missions.mainRewardSlider->Value(), 0.0f);
    EXPECT_FALSE(Shown(missions.mainRewardClaimButton));
    // The stored clock stands still, so the whole interval is left; a second later it is not.
    EXPECT_EQ(missions.timeRemainingText->GetText(), "20h 0m");
    // One second off 20 hours leaves 19h 59m 59s. From an hour upwards the text drops the seconds,
    // so it reads "19h 59m".
    MoveClock(1);
    EXPECT_EQ(missions.timeRemainingText->GetText(), "19h 59m");
    EXPECT_EQ(missions.dailyMissionsButtonText->GetText(), "19h 59m");
    // The test double translates nothing: phrase names stand for their texts.
    EXPECT_EQ(missions.missionItems[0]->descriptionText->GetText(), "MissionFinish 3 MissionLevels");
}

TEST_F(DailyMissionsControllerTest, WonLevelsAndCreditedGoldAreTheOnlyProgress) {
    Raise(events::GameplayFinished{false});
    EXPECT_FLOAT_EQ(Missions().Missions()[0].completionPercent(), 0.0f);
    // One win counts for both level missions at once: three wins fill the target of 3 and bring
    // the target of 8 to 3/8, while the earlier loss added nothing.
    for (int i = 0; i < 3; ++i) Raise(events::GameplayFinished{true});
    // Held by reference, so the checks further down see progress made after this line.
    const auto& list = Missions().Missions();
    EXPECT_FLOAT_EQ(list[0].completionPercent(), 1.0f);          // CompleteLevels3
    EXPECT_NEAR(list[2].completionPercent(), 3.0f / 8.0f, 1e-6f);  // CompleteLevels8
    EXPECT_FLOAT_EQ(list[1].completionPercent(), 0.0f);
    DailyMissionItem* row = Missions().missionItems[0];
    EXPECT_TRUE(Shown(row->claimButton));
    EXPECT_FALSE(Shown(row->completionSlider));
    EXPECT_EQ(row->descriptionText->GetText(), "Mission Completed");

    // Gems leave the gold mission at 0; the gold credited next moves it by 125 / 500 = 0.25,
    // through the other overload.
    CurrencyManager::OnCurrencyEarned(game.scene->events(), CurrencyType::Gem, 200.0f);
    EXPECT_FLOAT_EQ(list[1].completionPercent(), 0.0f);
    CurrencyManager::OnCurrencyEarned(game.scene->events(), CurrencyType::Gold, glm::vec2(0.5f), 10, 125.0f);
    EXPECT_FLOAT_EQ(list[1].completionPercent(), 0.25f);  // EarnGold500
}

TEST_F(DailyMissionsControllerTest, MainRewardCountsClaimedRowsAndPaysOnce) {
    DailyMissionsController& missions = Missions();
    const float gold = Balance(CurrencyType::Gold);
    ClaimRow(0);
    ClaimRow(1);
    // The slider shows claimed rows over all rows, here 2 of 3, and the main claim button stays
    // hidden until that reaches 1.
    EXPECT_NEAR(missions.mainRewardSlider->Value(), 2.0f / 3.0f, 1e-6f);
    EXPECT_FALSE(Shown(missions.mainRewardClaimButton));
    // A complete but unclaimed row does not count.
    missions.missionItems[2]->Mission()->UpdateProgressionPercent(1.0f);
    // Recomputed by hand, so the check covers a fresh evaluation with the third row complete but
    // unclaimed.
    missions.SetMainReward();
    EXPECT_FALSE(Shown(missions.mainRewardClaimButton));
    ClaimRow(2);
    EXPECT_FLOAT_EQ(missions.mainRewardSlider->Value(), 1.0f);
    EXPECT_TRUE(Shown(missions.mainRewardClaimButton));
    // Gems are read after the three row claims, while gold was read before them. Gold is therefore
    // expected to grow by 60 + 150 = 210, but gems by the main reward's 30 alone.
    const float gems = Balance(CurrencyType::Gem);
    Click(missions.mainRewardClaimButton);
    EXPECT_FALSE(Shown(missions.mainRewardClaimButton));
    EXPECT_TRUE(Shown(missions.mainRewardClaimedImage));
    EXPECT_TRUE(missions.MainRewardClaimed());
    LandFlights();
    // Rows: 60 gold, 10 gems, 150 gold; main reward: 30 gems. Claimed rows show ticks.
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gold), gold + 210.0f);
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gem), gems + 30.0f);
    EXPECT_TRUE(Shown(missions.missionItems[0]->claimedImage));
    EXPECT_EQ(missions.missionItems[0]->BGImage->color, game.data.retention.missionColors.deactive);
}

TEST_F(DailyMissionsControllerTest, ResetFollowsTheClockBothWays) {
    ClaimRow(0);
    // Leaves one mission claimed and another partly done, so the reset has both kinds of state to
    // clear.
    Missions().ProgressOnMission(MissionType::EarnGold, 100);
    // Exactly the interval is not yet past it.
    MoveClock(20 * 3600);
    EXPECT_TRUE(Missions().Missions()[0].missionCompleted());
    EXPECT_EQ(Missions().timeRemainingText->GetText(), "0m 0s");
    // The reset needs strictly more than 72000 seconds. It starts a new interval from the current
    // time, which is why the countdown reads a full 20 hours again.
    MoveClock(1);
    for (const DailyMission& mission : Missions().Missions()) {
        EXPECT_FLOAT_EQ(mission.completionPercent(), 0.0f) << mission.id();
        EXPECT_FALSE(mission.missionCompleted()) << mission.id();
    }
    EXPECT_FALSE(Shown(Missions().missionItems[0]->claimedImage));
    EXPECT_EQ(Missions().timeRemainingText->GetText(), "20h 0m");
    // The device clock set back: the countdown grows past the interval, nothing resets.
    Missions().ProgressOnMission(MissionType::CompleteLevels, 1);
    // The new interval began at the current time, so going back 5 hours leaves 20 + 5 = 25 hours
    // to wait.
    MoveClock(-5 * 3600);
    EXPECT_EQ(Missions().timeRemainingText->GetText(), "25h 0m");
    EXPECT_GT(Missions().Missions()[0].completionPercent(), 0.0f);
}

TEST_F(DailyMissionsControllerTest, ClaimsSurviveARestart) {
    ClaimRow(0);
    Missions().ProgressOnMission(MissionType::EarnGold, 250);
    // Flights land first because Restart destroys the scene they run in. Any reference to a
    // controller taken before it is dead afterwards, so the lines below look the controller up
    // again.
    LandFlights();
    Restart();
    EXPECT_TRUE(Missions().Missions()[0].missionCompleted());
    EXPECT_TRUE(Shown(Missions().missionItems[0]->claimedImage));
    // 60 gold from the claimed row and 250 reported: 310 of 500.
    EXPECT_NEAR(Missions().missionItems[1]->completionSlider->Value(), 0.62f, 1e-6f);
    EXPECT_NEAR(Missions().mainRewardSlider->Value(), 1.0f / 3.0f, 1e-6f);
}

} // namespace
} // namespace sk::testing
