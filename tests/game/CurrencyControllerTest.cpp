/*
 * Drives a currency counter through the event hub and compares two balances: the stored one, which
 * changes as soon as an earning is raised, and the shown one, which for an earning with a viewport
 * position waits for icons to fly to the counter. The usual order is to add a counter to the
 * fixture, step a frame so its Start runs, raise events through CurrencyManager, then advance time
 * and read both. Gold with nothing stored begins at 25, which explains totals such as 125.
 */
#include "economy/CurrencyController.h"

#include "support/EconomyFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using test::EconomyFixture;

constexpr glm::vec2 Centre{0.5f, 0.5f};

TEST(CurrencyControllerTest, StartShowsStoredBalanceAndIgnoresOtherCurrencies) {
    EconomyFixture f;
    f.preferences->SetFloat("GoldCurrency", 2500.0f);
    CurrencyController& gold = f.AddCounter(CurrencyType::Gold);
    f.StepFrames(1);
    EXPECT_EQ(EconomyFixture::ShownText(gold), "2.5K");

    // These events all carry another currency, so the gold counter has to filter on the type; the
    // long run of frames would reveal a delayed change too.
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gem, 40.0f);
    CurrencyManager::OnCurrencySpent(f.Hub(), CurrencyType::LeaderboardPoint, 3.0f);
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gem, Centre, 5, 40.0f);
    f.StepFrames(200);
    EXPECT_EQ(EconomyFixture::ShownText(gold), "2.5K");
    EXPECT_FLOAT_EQ(f.Stored("GoldCurrency"), 2500.0f);
    EXPECT_EQ(gold.IconsInFlight(), 0);
}

TEST(CurrencyControllerTest, SpendingIsUncheckedAndMayGoNegative) {
    EconomyFixture f;
    f.preferences->SetFloat("GoldCurrency", 10.0f);
    CurrencyController& gold = f.AddCounter(CurrencyType::Gold);
    f.StepFrames(1);
    // A negative amount passes through the add path with no balance check: 10 - 20 gives -10, and
    // the spend of 5 below takes it to -15.
    gold.AddCurrencyNoAnim(-20.0f);
    EXPECT_FLOAT_EQ(f.Stored("GoldCurrency"), -10.0f);
    EXPECT_EQ(EconomyFixture::ShownText(gold), "-10");
    CurrencyManager::OnCurrencySpent(f.Hub(), CurrencyType::Gold, 5.0f);
    EXPECT_FLOAT_EQ(f.Stored("GoldCurrency"), -15.0f);
    EXPECT_FLOAT_EQ(gold.ShownAmount(), -15.0f);
}

TEST(CurrencyControllerTest, ViewportEarningShowsAfterTheFlightAndIconsLandInTurn) {
    EconomyFixture f;
    CurrencyController& gold = f.AddCounter(CurrencyType::Gold, 5);
    f.StepFrames(1);
    const double start = f.Now();
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gold, Centre, 5, 100.0f);
    EXPECT_EQ(gold.IconsInFlight(), 5);
    // The store takes the earning at once; the number waits for the flight.
    EXPECT_FLOAT_EQ(f.Stored("GoldCurrency"), 125.0f);

    // The first icon arrives at 1.8 s, so the checks sit just before and just after it. The others
    // follow 0.036 s apart, but the whole 100 shows with the first: 25 jumps to 125 with three
    // icons still flying.
    f.RunUntil(start + 1.77);
    EXPECT_EQ(EconomyFixture::ShownText(gold), "25");
    EXPECT_EQ(gold.IconsInFlight(), 5);
    f.RunUntil(start + 1.85);  // the first two icons landed at 1.8 and 1.836
    EXPECT_EQ(EconomyFixture::ShownText(gold), "125");
    EXPECT_EQ(gold.IconsInFlight(), 3) << "later icons land after the jump";

    f.RunUntil(start + 1.92);  // fourth icon lands at 1.908
    EXPECT_EQ(gold.IconsInFlight(), 1);
    f.RunUntil(start + 1.96);  // the fifth at 1.944
    EXPECT_EQ(gold.IconsInFlight(), 0);
    EXPECT_EQ(gold.currencyPool->SpareCount(), 5);
}

TEST(CurrencyControllerTest, TwoEarningsHalfASecondApartShowInTurn) {
    EconomyFixture f;
    CurrencyController& gold = f.AddCounter(CurrencyType::Gold);
    f.StepFrames(1);
    const double start = f.Now();
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gold, Centre, 3, 10.0f);
    f.RunUntil(start + 0.5);
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gold, Centre, 3, 20.0f);
    f.RunUntil(start + 1.77);
    // Each earning keeps its own 1.8 s clock: the first shows at 1.8 (25 + 10 = 35), the second,
    // raised at 0.5, at 2.3 (35 + 20 = 55).
    EXPECT_FLOAT_EQ(gold.ShownAmount(), 25.0f);
    f.RunUntil(start + 1.83);
    EXPECT_FLOAT_EQ(gold.ShownAmount(), 35.0f);
    f.RunUntil(start + 2.27);
    EXPECT_FLOAT_EQ(gold.ShownAmount(), 35.0f);
    f.RunUntil(start + 2.33);
    EXPECT_FLOAT_EQ(gold.ShownAmount(), 55.0f);
    EXPECT_FLOAT_EQ(f.Stored("GoldCurrency"), 55.0f);
}

TEST(CurrencyControllerTest, EarningDuringTheFlightSurvivesAQuit) {
    // Held outside the fixture so that it outlives the first session; the second fixture then
    // reads the 300 already added to 25.
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    {
        EconomyFixture f(store);
        f.AddCounter(CurrencyType::Gold, 10);
        f.StepFrames(1);
        CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gold, Centre, 10, 300.0f);
        f.StepFrames(1);  // quit well before the counter shows it
    }
    EconomyFixture restarted(store);
    CurrencyController& gold = restarted.AddCounter(CurrencyType::Gold);
    restarted.StepFrames(1);
    EXPECT_EQ(EconomyFixture::ShownText(gold), "325");
}

TEST(CurrencyControllerTest, EarlyEarningIsAddedToTheStoredBalance) {
    EconomyFixture f;
    f.preferences->SetFloat("GoldCurrency", 70.0f);
    CurrencyController& gold = f.AddCounter(CurrencyType::Gold);
    // The amount must be added to the stored 70, and must not be lost or overwritten when the
    // counter starts.
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gold, 30.0f);  // before the counter's Start
    f.StepFrames(1);
    EXPECT_FLOAT_EQ(f.Stored("GoldCurrency"), 100.0f);
    EXPECT_EQ(EconomyFixture::ShownText(gold), "100");
}

TEST(CurrencyControllerTest, HiddenCounterAndEmptyBurstStillApplyTheAmount) {
    EconomyFixture f;
    CurrencyController& gems = f.AddCounter(CurrencyType::Gem, 2);
    f.StepFrames(1);
    gems.gameObject().SetActive(false);
    // With zero icons there is no landing to trigger the display, and the counter's object is
    // inactive, yet the 15 must still be shown and stored.
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gem, Centre, 0, 15.0f);
    EXPECT_EQ(gems.IconsInFlight(), 0);
    f.StepFrames(120);
    EXPECT_FLOAT_EQ(gems.ShownAmount(), 15.0f);
    EXPECT_FLOAT_EQ(f.Stored("DiamondCurrency"), 15.0f);
}

TEST(CurrencyControllerTest, BurstsReuseThePooledIcons) {
    EconomyFixture f;
    CurrencyController& gold = f.AddCounter(CurrencyType::Gold, 0);
    f.StepFrames(1);
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gold, Centre, 30, 90.0f);
    f.StepFrames(180);
    ASSERT_EQ(gold.currencyPool->SpareCount(), 30);
    // Taken once all 30 icons are spare; an equal count after the second burst shows that it drew
    // on the pool instead of creating objects.
    const int objects = f.ui->scene.ObjectCount();
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gold, Centre, 30, 90.0f);
    EXPECT_EQ(f.ui->scene.ObjectCount(), objects);
    EXPECT_EQ(gold.currencyPool->SpareCount(), 0);
    f.StepFrames(180);
    EXPECT_EQ(gold.currencyPool->SpareCount(), 30);
}

TEST(CurrencyControllerTest, IconsBurstOutAndLandOnThePoolOrigin) {
    EconomyFixture f;
    CurrencyController& gold = f.AddCounter(CurrencyType::Gold, 1);
    f.StepFrames(1);
    CurrencyManager::OnCurrencyEarned(f.Hub(), CurrencyType::Gold, Centre, 1, 5.0f);
    // Flying icons are children of the pool, so a local position of zero means the icon has
    // reached the pool's origin.
    engine::Transform& flight = gold.currencyPool->transform();
    ASSERT_EQ(flight.childCount(), 1);
    engine::Transform& icon = *flight.GetChild(0);
    // It starts near the screen centre, far from the counter at the top right.
    EXPECT_GT(glm::length(glm::vec2(icon.LocalPosition())), 400.0f);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 0.0f);
    f.StepFrames(30);
    EXPECT_NEAR(icon.LocalScale().x, 1.0f, 1e-4f);
    f.StepFrames(80);
    EXPECT_FALSE(icon.gameObject().ActiveSelf());
    EXPECT_NEAR(glm::length(icon.LocalPosition()), 0.0f, 1e-3f);
    EXPECT_NEAR(icon.LocalScale().x, 1.0f, 1e-4f) << "icons land at full size";
}

} // namespace
} // namespace sk
