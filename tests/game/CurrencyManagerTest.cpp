#include "economy/CurrencyManager.h"

#include "engine/ui/Sprite.h"
#include "support/EconomyFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using test::EconomyFixture;

TEST(CurrencyManagerTest, RaisingPassesPayloadAndNeverTouchesTheStore) {
    EconomyFixture f;
    std::vector<float> seen;
    CurrencyManager::CurrencyEarnedViewportPosition.Add([&](CurrencyType type, glm::vec2 at, int count, float amount) {
        EXPECT_EQ(type, CurrencyType::Gem);
        EXPECT_EQ(at, glm::vec2(0.5f, 0.25f));
        EXPECT_EQ(count, 7);
        seen.push_back(amount);
    });
    CurrencyManager::CurrencyEarnedWorldPosition.Add([&](CurrencyType, glm::vec3 at, int, float amount) {
        EXPECT_EQ(at, glm::vec3(1, 2, 3));
        seen.push_back(amount);
    });
    CurrencyManager::CurrencyEarned.Add([&](CurrencyType, float amount) { seen.push_back(amount); });
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, glm::vec2(0.5f, 0.25f), 7, 21.0f);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, glm::vec3(1, 2, 3), 2, 22.0f);
    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, 23.0f);
    CurrencyManager::OnCurrencySpent(CurrencyType::Gem, 24.0f);  // no listener: nothing happens
    EXPECT_EQ(seen, (std::vector<float>{21.0f, 22.0f, 23.0f}));
    EXPECT_FALSE(f.preferences->HasKey("DiamondCurrency"));
}

TEST(CurrencyManagerTest, SpentListenersRunInTheOrderAdded) {
    EconomyFixture f;
    std::vector<int> order;
    CurrencyManager::CurrencySpent.Add([&](CurrencyType, float) { order.push_back(1); });
    CurrencyManager::CurrencySpent.Add([&](CurrencyType, float) { order.push_back(2); });
    CurrencyManager::OnCurrencySpent(CurrencyType::Gold, 1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(CurrencyManagerTest, RecordsGiveIconTemplateAndValue) {
    EconomyFixture f;
    engine::Sprite coin;
    f.manager->spriteLookup = [&](std::string_view name) { return name == "icons/coin" ? &coin : nullptr; };
    EXPECT_EQ(f.manager->GetCurrencyIcon(CurrencyType::Gold), &coin);
    EXPECT_EQ(f.manager->GetCurrencyIcon(CurrencyType::Gem), nullptr);
    ASSERT_NE(f.manager->GetCurrencyTemplate(CurrencyType::Gem), nullptr);
    EXPECT_EQ(f.manager->GetCurrencyTemplate(CurrencyType::Gem)->name, "GemIcon");
    EXPECT_EQ(f.manager->GetCurrencyTemplate(CurrencyType::InGameCurrency), nullptr);
    EXPECT_FLOAT_EQ(f.manager->GetCurrencyValue(CurrencyType::Gold), EconomyFixture::GoldStart);
}

TEST(CurrencyManagerTest, DestroyingTheManagerClearsInstanceAndListeners) {
    {
        EconomyFixture f;
        EXPECT_EQ(CurrencyManager::instance, f.manager);
        CurrencyManager::CurrencyEarned.Add([](CurrencyType, float) {});
    }
    EXPECT_EQ(CurrencyManager::instance, nullptr);
    EXPECT_EQ(CurrencyManager::CurrencyEarned.Count(), 0u);
}

} // namespace
} // namespace sk
