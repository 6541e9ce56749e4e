/*
 * Checks the reward multiplier, first through two static functions, angle to factor and factor to
 * gold, then as a live component in a small won-screen hierarchy. MultiplierScene builds that
 * hierarchy over the economy fixture, and its tests run the fixture forward in time and raise
 * button clicks. The swing, claim and skip checks need Open first, since a freshly built
 * multiplier is hidden. Results are read back from label texts, stored gold, the gold counter and
 * the claim flag in the preferences.
 */
#include "economy/RewardMultiplier.h"

#include "economy/RewardMultiplierItem.h"
#include "engine/ui/Button.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/FakeClock.h"
#include "platform/MemoryLocalization.h"
#include "support/EconomyFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sk {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using test::EconomyFixture;

// The list reads the same from both ends, so scene tests confirm the factor but not which side of
// the centre the arrow is on.
const std::vector<float> Slots{2.0f, 3.0f, 5.0f, 3.0f, 2.0f};

TEST(RewardMultiplierTest, AngleBands) {
    struct Case {
        float angle;
        float expected;
    };
    const std::vector<float> slots{1.0f, 2.0f, 3.0f, 4.0f, 5.0f};  // distinct, to tell the slots apart
    for (const Case& c : {Case{0.0f, 3.0f}, Case{12.0f, 3.0f}, Case{-12.0f, 3.0f}, Case{12.5f, 2.0f},
                          Case{-12.5f, 4.0f}, Case{40.0f, 2.0f}, Case{-40.0f, 4.0f}, Case{40.5f, 1.0f},
                          Case{-40.5f, 5.0f}, Case{50.0f, 1.0f}, Case{-50.0f, 5.0f}, Case{50.5f, 9.0f},
                          Case{-70.0f, 9.0f}}) {
        // The 9 passed in is the current multiplier; it comes back for 50.5 and -70, which lie
        // beyond the outer bands.
        EXPECT_FLOAT_EQ(RewardMultiplier::MultiplierForAngle(c.angle, slots, 9.0f), c.expected) << c.angle;
    }
    // A band whose slot is missing keeps the current multiplier instead of reading past the list.
    EXPECT_FLOAT_EQ(RewardMultiplier::MultiplierForAngle(-45.0f, {1.0f, 2.0f, 3.0f}, 7.0f), 7.0f);
}

TEST(RewardMultiplierTest, RewardIsTruncated) {
    struct Case {
        float multiplier;
        int reward;
    };
    // Fractions are dropped, so 1.999 * 100 gives 199. The 2.3 case depends on float arithmetic,
    // where 2.3f * 100 rounds to exactly 230; in double the product is about 229.999995 and would
    // truncate to 229.
    for (const Case& c : {Case{1.5f, 150}, Case{2.333f, 233}, Case{2.3f, 230}, Case{5.0f, 500}, Case{1.999f, 199}}) {
        EXPECT_EQ(RewardMultiplier::RewardFor(c.multiplier, 100), c.reward) << c.multiplier;
    }
}

// A multiplier with its texts, buttons and slots over the economy fixture, and a gold counter.
class MultiplierScene : public ::testing::Test {
protected:
    MultiplierScene() : prefs(*economy.preferences, clock, localization) {
        gold = &economy.AddCounter(CurrencyType::Gold);
        auto& ui = *economy.ui;
        ui.scene.BuildBatch([&] {
            engine::RectTransform& won = ui.Rect("Won", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            // This text hangs under Won beside the multiplier, not inside it, so it stays active
            // when a claim hides the multiplier.
            goldEarned = &ui.Rect("GoldEarned", &won, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {300, 80})
                              .gameObject().AddComponent<engine::Text>();
            engine::RectTransform& root = ui.Rect("Multiplier", &won, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 600});
            multiplier = &root.gameObject().AddComponent<RewardMultiplier>(prefs);
            multiplier->rewardMultipliers = Slots;
            multiplier->rotateAngle = {-50.0f, 50.0f};
            multiplier->goldEarned = goldEarned;
            multiplier->arrow = &ui.Box("Arrow", &root, {0, 0}, {40, 200}).gameObject().GetComponent<engine::Image>()[0];
            multiplier->multiplierText = &ui.Rect("Live", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {200, 80})
                                              .gameObject().AddComponent<engine::Text>();
            engine::RectTransform& claim = ui.Box("Claim", &root, {0, -220}, {400, 140});
            multiplier->claimButton = &claim.gameObject().AddComponent<engine::Button>();
            multiplier->claimButtonText = &ui.Rect("ClaimText", &claim, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                                               .gameObject().AddComponent<engine::Text>();
            multiplier->freeText = &ui.Rect("Free", &claim, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                                        .gameObject().AddComponent<engine::Text>();
            multiplier->rewardedIcon = ui.Box("Rewarded", &claim, {-150, 0}, {60, 60}).gameObject().GetComponent<engine::Image>();
            engine::RectTransform& skip = ui.Box("Skip", &root, {0, -380}, {300, 100});
            multiplier->skipButton = &skip.gameObject().AddComponent<engine::Button>();
            multiplier->skipButtonText = &ui.Rect("SkipText", &skip, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                                              .gameObject().AddComponent<engine::Text>();
            // Slots are centred at x = -320, -160, 0, 160 and 320. The order of items has to
            // follow rewardMultipliers, since the label test expects items[2] to read 5X.
            for (int i = 0; i < 5; ++i) {
                auto& slot = ui.Rect("Slot" + std::to_string(i), &root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                     {-320.0f + 160.0f * i, 0}, {150, 80});
                auto& item = slot.gameObject().AddComponent<RewardMultiplierItem>();
                item.multiplierText = &slot.gameObject().AddComponent<engine::Text>();
                multiplier->items.push_back(&item);
            }
        });
        // Labels and the hidden state are expected as soon as a test body begins, without Open, so
        // the fields are filled in before this first frame.
        economy.StepFrames(1);
    }

    // Opens the multiplier as the won screen does, and waits for the swing to start.
    void Open() {
        multiplier->FillData();
        multiplier->AnimateOpen();
        economy.RunUntil(economy.Now() + multiplier->timing.openDuration + 0.05);
    }

    // prefs is built from the three members above it, and members are initialised in declaration
    // order, so it has to stay below them.
    EconomyFixture economy;
    platform::FakeClock clock;
    platform::MemoryLocalization localization;
    PlayerPrefKeys prefs;
    CurrencyController* gold = nullptr;
    engine::Text* goldEarned = nullptr;
    RewardMultiplier* multiplier = nullptr;
};

TEST_F(MultiplierScene, StartsHiddenWithLabelledSlots) {
    EXPECT_FALSE(multiplier->gameObject().ActiveSelf());
    EXPECT_EQ(multiplier->items[0]->multiplierText->GetText(), "2X");
    EXPECT_EQ(multiplier->items[2]->multiplierText->GetText(), "5X");
    RewardMultiplierItem item;
    engine::Text label;
    item.multiplierText = &label;
    item.SetMultiplier(1.5f);
    EXPECT_EQ(label.GetText(), "1.5X");
}

TEST_F(MultiplierScene, SwingStartsAtTheLeftAndShowsTheLiveReward) {
    Open();
    ASSERT_TRUE(multiplier->IsSwinging());
    EXPECT_NEAR(multiplier->ArrowAngle(), -50.0f, 0.5f);
    EXPECT_FLOAT_EQ(multiplier->Multiplier(), 2.0f);
    EXPECT_EQ(multiplier->multiplierText->GetText(), "2X");
    EXPECT_EQ(multiplier->claimButtonText->GetText(), "200");
    // Half a swing later the arrow is over the centre slot.
    economy.RunUntil(economy.Now() + multiplier->timing.swingDuration / 2);
    // A tolerance of 8 keeps the arrow inside the 12 degree centre band, so an angle that passes
    // here also belongs to the 5X slot.
    EXPECT_NEAR(multiplier->ArrowAngle(), 0.0f, 8.0f);
    EXPECT_EQ(multiplier->multiplierText->GetText(), "5X");
    EXPECT_EQ(multiplier->claimButtonText->GetText(), "500");
    // It turns back at the right end.
    economy.RunUntil(economy.Now() + multiplier->timing.swingDuration / 2 + 0.3);
    // Shortly after the end of the swing the angle must be under 50, so it has turned, yet over
    // 40, so it swings back instead of jumping to -50.
    EXPECT_GT(multiplier->ArrowAngle(), 40.0f);
    EXPECT_LT(multiplier->ArrowAngle(), 50.0f);
}

TEST_F(MultiplierScene, PositiveAnglesTurnTheArrowCounterClockwise) {
    engine::RectTransform& arrow = *multiplier->arrow->GetComponent<engine::RectTransform>();
    // With the pivot at the middle of the bottom edge the base stays put and the top edge swings,
    // so comparing the midpoints of the two edges tells which way the arrow leans.
    arrow.SetPivot({0.5f, 0.0f});
    multiplier->RotateAngle(30);
    // Corners: bottom-left, top-left, top-right, bottom-right; the tip leans left.
    auto corners = arrow.ScreenCorners();
    EXPECT_LT((corners[1].x + corners[2].x) / 2, (corners[0].x + corners[3].x) / 2);
    // The angle is set, not added: -30 on top of 30 would leave the arrow upright instead of
    // leaning right.
    multiplier->RotateAngle(-30);
    corners = arrow.ScreenCorners();
    EXPECT_GT((corners[1].x + corners[2].x) / 2, (corners[0].x + corners[3].x) / 2);
}

TEST_F(MultiplierScene, ClaimCreditsTheMultipliedRewardAndRemembersIt) {
    Open();
    EXPECT_TRUE(multiplier->freeText->Enabled());
    EXPECT_FALSE(multiplier->rewardedIcon->Enabled());
    economy.RunUntil(economy.Now() + multiplier->timing.swingDuration / 2);
    multiplier->claimButton->onClick.Raise();
    // No time passes between the click and these checks, so the hiding, the stored gold and the
    // counter must be done by the time Raise returns.
    EXPECT_FALSE(multiplier->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(economy.Stored("GoldCurrency"), EconomyFixture::GoldStart + 500.0f);
    EXPECT_FLOAT_EQ(gold->ShownAmount(), EconomyFixture::GoldStart + 500.0f);
    EXPECT_TRUE(prefs.GetDidClaimRewardMultiplier());
    economy.RunUntil(economy.Now() + 0.6);
    EXPECT_EQ(goldEarned->GetText(), "500");
    economy.RunUntil(economy.Now() + 1.0);
    EXPECT_FALSE(multiplier->IsSwinging());

    Open();
    EXPECT_FALSE(multiplier->freeText->Enabled());
    EXPECT_TRUE(multiplier->rewardedIcon->Enabled());
}

TEST_F(MultiplierScene, SkipCreditsTheBaseRewardAndKeepsTheFreeLabel) {
    Open();
    EXPECT_FALSE(multiplier->skipButton->gameObject().ActiveSelf());
    economy.RunUntil(economy.Now() + multiplier->timing.skipDelay);
    ASSERT_TRUE(multiplier->skipButton->gameObject().ActiveSelf());
    economy.RunUntil(economy.Now() + multiplier->timing.skipFadeDuration + 0.05);
    EXPECT_FLOAT_EQ(multiplier->skipButtonText->color->a, 1.0f);
    multiplier->skipButton->onClick.Raise();
    // Skip ignores the slot under the arrow and pays the plain 100. It also leaves the claim flag
    // unset, which is why the next opening shows the free label again.
    EXPECT_FLOAT_EQ(economy.Stored("GoldCurrency"), EconomyFixture::GoldStart + 100.0f);
    EXPECT_FALSE(multiplier->gameObject().ActiveSelf());
    EXPECT_FALSE(multiplier->IsSwinging());
    EXPECT_FALSE(prefs.GetDidClaimRewardMultiplier());
    Open();
    EXPECT_TRUE(multiplier->freeText->Enabled());
}

} // namespace
} // namespace sk
