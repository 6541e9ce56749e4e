/*
 * Drives the harness command "earn" against a built menu scene and compares the Gold balance
 * before and after, first with amounts that must be refused and then with one that must be stored.
 */
#include "economy/EconomyHarness.h"

#include "ScreenSceneFixture.h"
#include "economy/CurrencySaveController.h"
#include "engine/debug/Harness.h"

#include "economy/CurrencyManager.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(EconomyHarness, EarnRefusesAmountsNoRewardCouldGive) {
    testing::ScreenSceneFixture screens;
    screens.BuildToMenu();
    engine::Harness harness;
    RegisterEconomyHarness(harness, *screens.game.scene);
    using Type = CurrencySaveController::CurrencyType;
    const float before = CurrencySaveController::GetCurrentAmount(screens.game.scene->context().Get<CurrencyManager>(), Type::Gold);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it would silently become
    // 16777216. The others cover negative, zero, huge, fractional and non-finite input.
    for (const char* amount : {"-1", "0", "-1e30", "1e30", "16777217", "2.5", "nan", "inf"}) {
        const std::string error = harness.RunCommand("earn", {"Gold", amount});
        EXPECT_NE(error.find("earn: bad AMOUNT"), std::string::npos) << amount << ": " << error;
    }
    // Gives a wrongly accepted amount time to arrive before the balance is compared.
    screens.game.StepFrames(240);
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(screens.game.scene->context().Get<CurrencyManager>(), Type::Gold), before) << "nothing refused was stored";
    ASSERT_EQ(harness.RunCommand("earn", {"Gold", "90", "5"}), "");
    screens.game.StepFrames(240);
    // Exactly 90 more also proves that none of the refused amounts arrived late.
    EXPECT_EQ(CurrencySaveController::GetCurrentAmount(screens.game.scene->context().Get<CurrencyManager>(), Type::Gold), before + 90.0f) << "a sound amount still lands";
}

} // namespace
} // namespace sk
