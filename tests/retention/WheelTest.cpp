/*
 * Tests the prize wheel, from the sum that turns an angle into a slot to full spins in a built
 * scene. A spin picks its result angle and stores its time at the start, then turns for a while
 * and pays the gift when it ends. It is free once the 8-hour wait has run down and costs gems
 * before that. Results vary between runs, so the tests work out the expected gift from the angle
 * the wheel reports.
 */
#include "RetentionFixture.h"

#include "engine/core/Transform.h"
#include "retention/WheelGift.h"

#include <cmath>

namespace sk::testing {
namespace {

TEST(WheelGiftIndexTest, SlotBoundariesAndAnglesPastOneTurn) {
    // An angle exactly on a boundary belongs to the slot before it: 45 gives slot 0 and 45.1 gives
    // slot 1, 315 gives 6 and 315.5 gives 7. Full turns are taken off first, so 1600 - 4 * 360 =
    // 160, which lies between 135 and 180 and gives slot 3.
    const std::vector<std::int32_t> angles = {0, 45, 90, 135, 180, 225, 270, 315};
    const std::pair<float, int> cases[] = {{0.0f, 0},   {44.9f, 0},  {45.0f, 0}, {45.1f, 1},
                                           {359.0f, 7}, {315.0f, 6}, {315.5f, 7}, {1600.0f, 3}};
    for (const auto& [angle, slot] : cases) EXPECT_EQ(WheelController::GiftIndex(angles, angle), slot) << angle;
}

class WheelTest : public RetentionFixture {
protected:
    // 28800 seconds from one spin to the next free one.
    static constexpr std::int64_t Wait = 8 * 3600;

    void Spin() { Click(Wheel().spinButton); }
    // Spins and lets the spin end and its gift land.
    void SpinToTheEnd() {
        Spin();
        // The extra tenth of a second makes sure the turning is over before the gift's flight is
        // waited for.
        game.RunFor(Wheel().rotateDuration + 0.1);
        LandFlights();
    }
    // Gives the gift's amount if the slot under `angle` pays this type, otherwise 0. A test can
    // thus add it to both balances without knowing which currency was won.
    float GiftOf(float angle, WheelController::GiftType type) {
        const WheelController& wheel = Wheel();
        const auto& gift = wheel.giftData[static_cast<std::size_t>(WheelController::GiftIndex(wheel.angles, angle))];
        return gift.giftType == type ? static_cast<float>(gift.amount) : 0.0f;
    }
    int CountScheduled(int id) {
        int count = 0;
        for (const platform::Notification& n : game.services->notifications.Scheduled()) count += n.id == id;
        return count;
    }
};

TEST_F(WheelTest, FreshInstallSpinsFreeAndCreditsTheSlotUnderThePointer) {
    WheelController& wheel = Wheel();
    EXPECT_TRUE(wheel.IsFreeSpinReady());
    EXPECT_EQ(wheel.wheelButtonText->GetText(), "Free");
    EXPECT_TRUE(Shown(wheel.freeText));
    EXPECT_FALSE(Shown(wheel.rwIcon));
    const float gold = Balance(CurrencyType::Gold);
    const float gems = Balance(CurrencyType::Gem);
    // Read before the spin, because the result angle includes the angle the wheel started from.
    const float from = wheel.PinAngle();
    Spin();
    EXPECT_TRUE(wheel.IsSpinning());
    EXPECT_FALSE(Shown(wheel.spinButton));
    const float added = wheel.ResultAngle() - from;
    // A spin adds between 3 and 6 full turns, 1080 to 2160 degrees.
    EXPECT_GE(added, 1080.0f);
    EXPECT_LE(added, 2160.0f);
    EXPECT_EQ(game.prefs->GetLastWheelRewardDate(), game.services->clock.Now());
    game.RunFor(wheel.rotateDuration + 0.1);
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_TRUE(Shown(wheel.spinButton));
    // The result angle keeps its full turns while the pin angle stays within one, so they are
    // compared after taking the turns off.
    EXPECT_NEAR(wheel.PinAngle(), std::fmod(wheel.ResultAngle(), 360.0f), 0.01f);
    LandFlights();
    const float stop = wheel.ResultAngle();
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gold), gold + GiftOf(stop, WheelController::GiftType::Gold));
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gem), gems + GiftOf(stop, WheelController::GiftType::Gem));
    // The next tick counts down from the free-spin wait (the clock stood still).
    EXPECT_FALSE(wheel.IsFreeSpinReady());
    EXPECT_EQ(wheel.nextSpinTime->GetText(), "8h 0m");
    EXPECT_TRUE(Shown(wheel.rwIcon));
    EXPECT_FALSE(Shown(wheel.freeText));
}

// After the first step 3600 seconds are left, then 3599, then 2, which is still locked. With 1
// second left the spin is already free, unlike the login reward, which needs its wait to be
// exceeded.
TEST_F(WheelTest, CountdownTurnsFreeWithOneSecondLeft) {
    SpinToTheEnd();
    MoveClock(Wait - 3600);
    EXPECT_EQ(Wheel().nextSpinTime->GetText(), "1h 0m");
    MoveClock(1);
    EXPECT_EQ(Wheel().nextSpinTime->GetText(), "59m 59s");
    MoveClock(3597);
    EXPECT_FALSE(Wheel().IsFreeSpinReady());
    EXPECT_EQ(Wheel().nextSpinTime->GetText(), "0m 2s");
    MoveClock(1);
    EXPECT_TRUE(Wheel().IsFreeSpinReady());
    EXPECT_EQ(Wheel().wheelButtonText->GetText(), "Free");
}

TEST_F(WheelTest, AnEarlySpinCostsGemsAndIsRefusedWithoutThem) {
    SpinToTheEnd();
    WheelController& wheel = Wheel();
    const int price = wheel.spinPrice;
    ASSERT_GT(price, 0);
    // Whatever the first spin gave, spend the gems down to one short of the price.
    CurrencyManager::OnCurrencySpent(game.scene->events(), CurrencyType::Gem, Balance(CurrencyType::Gem) - static_cast<float>(price - 1));
    ASSERT_FLOAT_EQ(Balance(CurrencyType::Gem), static_cast<float>(price - 1));
    const auto spinTime = game.prefs->GetLastWheelRewardDate();
    // The clock moves on so that a refused spin that wrote its time would be noticed.
    game.services->clock.AdvanceSeconds(60);
    Spin();
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_TRUE(Shown(wheel.notEnoughGems));
    EXPECT_EQ(game.prefs->GetLastWheelRewardDate(), spinTime);
    game.RunFor(wheel.notEnoughGemsSeconds + 0.1);
    EXPECT_FALSE(Shown(wheel.notEnoughGems));

    // One more gem makes up the exact price, so the paid spin is accepted and leaves the balance
    // at 0.
    CurrencyManager::OnCurrencyEarned(game.scene->events(), CurrencyType::Gem, 1.0f);
    Spin();
    EXPECT_TRUE(wheel.IsSpinning());
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gem), 0.0f);
    // The early spin restarts the wait and its notification, which replaces the first.
    EXPECT_EQ(game.prefs->GetLastWheelRewardDate(), game.services->clock.Now());
    EXPECT_EQ(CountScheduled(102), 1);
}

TEST_F(WheelTest, SpinsAnnounceTheNextFreeSpinAndTheSlotsShowTheirGifts) {
    SpinToTheEnd();
    std::optional<platform::Notification> wheelNote;
    for (const platform::Notification& n : game.services->notifications.Scheduled())
        if (n.id == 102) wheelNote = n;
    ASSERT_TRUE(wheelNote);
    EXPECT_EQ(wheelNote->title, "Free Wheel is Ready");
    EXPECT_EQ(wheelNote->text, "Come back and get your reward");
    // The clock did not move during the spin, so counting from now equals counting from the stored
    // spin time.
    EXPECT_EQ(wheelNote->fireTime, game.services->clock.Now().AddSeconds(Wait));
    for (const WheelController::GiftData& gift : Wheel().giftData) {
        ASSERT_NE(gift.wheelGift, nullptr);
        EXPECT_EQ(gift.wheelGift->amountText->GetText(), std::to_string(gift.amount));
    }
}

TEST_F(WheelTest, SpinTimeSurvivesARestart) {
    SpinToTheEnd();
    // One of the 8 hours passes before the scene is rebuilt, so 7 are left when counted from the
    // stored spin time.
    game.services->clock.AdvanceSeconds(3600);
    Restart();
    Tick();
    EXPECT_FALSE(Wheel().IsFreeSpinReady());
    EXPECT_EQ(Wheel().wheelButtonText->GetText(), "7h 0m");
}

} // namespace
} // namespace sk::testing
