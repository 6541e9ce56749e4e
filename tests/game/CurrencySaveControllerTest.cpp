/*
 * Tests the static balance functions that sit between the currency manager and the preference
 * store. The type selects the key; a read falls back to the start value while the key is absent,
 * and set, add and spend write through to the store. The manager is passed in on each call, and
 * with a null one a read gives 0 and an add does nothing. Spending has no lower limit, so a
 * balance may fall below zero.
 */
#include "economy/CurrencySaveController.h"

#include "support/EconomyFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using test::EconomyFixture;

TEST(CurrencySaveControllerTest, BalanceReadsStartValueUntilWritten) {
    EconomyFixture f;
    EXPECT_FLOAT_EQ(CurrencySaveController::GetCurrentAmount(f.manager, CurrencyType::Gold), EconomyFixture::GoldStart);
    EXPECT_FALSE(f.preferences->HasKey("GoldCurrency")) << "reading must not write the default";

    // A stored 0 must count as a balance, not as a missing one, or the read would return the start
    // value again. From there 0 + 40 - 15 = 25.
    CurrencySaveController::SetCurrencyAmount(f.manager, CurrencyType::Gold, 0.0f);
    EXPECT_FLOAT_EQ(CurrencySaveController::GetCurrentAmount(f.manager, CurrencyType::Gold), 0.0f);
    CurrencySaveController::AddCurrencyAmount(f.manager, CurrencyType::Gold, 40.0f);
    CurrencySaveController::SpendCurrencyAmount(f.manager, CurrencyType::Gold, 15.0f);
    EXPECT_FLOAT_EQ(f.Stored("GoldCurrency"), 25.0f);

    CurrencySaveController::AddCurrencyAmount(f.manager, CurrencyType::Gem, 3.0f);
    CurrencySaveController::AddCurrencyAmount(f.manager, CurrencyType::LeaderboardPoint, 7.0f);
    EXPECT_FLOAT_EQ(f.Stored("DiamondCurrency"), 3.0f);
    EXPECT_FLOAT_EQ(f.Stored("LeaderboardPoint"), 7.0f);
}

TEST(CurrencySaveControllerTest, HasTestHoldsAtEqualityAndSpendingGoesNegative) {
    EconomyFixture f;
    CurrencySaveController::SetCurrencyAmount(f.manager, CurrencyType::Gold, 50.0f);
    struct Case {
        float amount;
        bool has;
    };
    // The test is balance >= amount, so 50 passes and 50.5 fails; the static function and the
    // manager's method must agree.
    for (const Case& c : {Case{49.0f, true}, Case{50.0f, true}, Case{50.5f, false}, Case{0.0f, true}}) {
        EXPECT_EQ(CurrencySaveController::HasCurrencyAmount(f.manager, CurrencyType::Gold, c.amount), c.has) << c.amount;
        EXPECT_EQ(f.manager->HasCurrencyValue(CurrencyType::Gold, c.amount), c.has) << c.amount;
    }
    CurrencySaveController::SpendCurrencyAmount(f.manager, CurrencyType::Gold, 80.0f);
    EXPECT_FLOAT_EQ(CurrencySaveController::GetCurrentAmount(f.manager, CurrencyType::Gold), -30.0f);
    // At -30 even a request for 0 is refused, since -30 >= 0 is false.
    EXPECT_FALSE(CurrencySaveController::HasCurrencyAmount(f.manager, CurrencyType::Gold, 0.0f));
}

TEST(CurrencySaveControllerTest, InGameCurrencyWritesUnderEmptyKeyAndReadsZero) {
    EconomyFixture f;
    CurrencySaveController::AddCurrencyAmount(f.manager, CurrencyType::InGameCurrency, 50.0f);
    // The added 50 reaches the store but is not read back as a balance, and it does not leak into
    // gold.
    EXPECT_FLOAT_EQ(CurrencySaveController::GetCurrentAmount(f.manager, CurrencyType::InGameCurrency), 0.0f);
    EXPECT_FLOAT_EQ(f.Stored(""), 50.0f);
    EXPECT_FALSE(f.preferences->HasKey("GoldCurrency"));
}

TEST(CurrencySaveControllerTest, KeysOfEveryType) {
    struct Case {
        int value;
        const char* key;
    };
    // Raw integers are cast so that values such as -1 can be tried too; reading a balance for that
    // one gives 0.
    for (const Case& c : {Case{0, "GoldCurrency"}, Case{1, "DiamondCurrency"}, Case{2, "LeaderboardPoint"},
                          Case{3, ""}, Case{4, ""}, Case{-1, ""}}) {
        EXPECT_EQ(CurrencySaveController::GetKey(static_cast<CurrencyType>(c.value)), c.key) << c.value;
    }
    EconomyFixture f;
    EXPECT_FLOAT_EQ(CurrencySaveController::GetCurrentAmount(f.manager, static_cast<CurrencyType>(-1)), 0.0f);
}

TEST(CurrencySaveControllerTest, WithoutManagerNothingIsReadOrWritten) {
    std::shared_ptr<platform::MemoryPreferenceStore> store;
    {
        EconomyFixture f;
        // Shared ownership keeps the store alive after the fixture is gone, so the 9 can be
        // checked afterwards.
        store = f.preferences;
    }
    store->SetFloat("GoldCurrency", 9.0f);
    EXPECT_FLOAT_EQ(CurrencySaveController::GetCurrentAmount(nullptr, CurrencyType::Gold), 0.0f);
    CurrencySaveController::AddCurrencyAmount(nullptr, CurrencyType::Gold, 5.0f);
    EXPECT_FLOAT_EQ(store->GetFloat("GoldCurrency"), 9.0f);
}

} // namespace
} // namespace sk
