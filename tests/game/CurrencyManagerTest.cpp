/*
 * Exercises the manager in its different roles: raising currency events on a hub, giving out a
 * currency's icon, template and balance, and being reachable through the scene's context. The
 * raising calls take the hub as an argument and only notify listeners; storing the amount is left
 * to whoever listens, so a fixture without a counter keeps its store untouched.
 */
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
    engine::EventHub& hub = f.Hub();
    // The position type picks the overload and so the event: vec2 gives the viewport event, vec3
    // the world event, and no position the plain one.
    engine::Connection viewport = hub.Subscribe<events::CurrencyEarnedViewportPosition>(
        [&](const events::CurrencyEarnedViewportPosition& e) {
            EXPECT_EQ(e.currencyType, CurrencyType::Gem);
            EXPECT_EQ(e.viewportPosition, glm::vec2(0.5f, 0.25f));
            EXPECT_EQ(e.animatedCurrencyCount, 7);
            seen.push_back(e.earnedAmount);
        });
    engine::Connection world =
        hub.Subscribe<events::CurrencyEarnedWorldPosition>([&](const events::CurrencyEarnedWorldPosition& e) {
            EXPECT_EQ(e.worldPosition, glm::vec3(1, 2, 3));
            seen.push_back(e.earnedAmount);
        });
    engine::Connection earned =
        hub.Subscribe<events::CurrencyEarned>([&](const events::CurrencyEarned& e) { seen.push_back(e.earnedAmount); });
    CurrencyManager::OnCurrencyEarned(hub, CurrencyType::Gem, glm::vec2(0.5f, 0.25f), 7, 21.0f);
    CurrencyManager::OnCurrencyEarned(hub, CurrencyType::Gem, glm::vec3(1, 2, 3), 2, 22.0f);
    CurrencyManager::OnCurrencyEarned(hub, CurrencyType::Gem, 23.0f);
    CurrencyManager::OnCurrencySpent(hub, CurrencyType::Gem, 24.0f);  // no listener: nothing happens
    // The values are there straight after the calls and in call order, so delivery is immediate;
    // one entry per earning shows that a call raises just one of the three events.
    EXPECT_EQ(seen, (std::vector<float>{21.0f, 22.0f, 23.0f}));
    EXPECT_FALSE(f.preferences->HasKey("DiamondCurrency"));
}

TEST(CurrencyManagerTest, SpentListenersRunInTheOrderAdded) {
    EconomyFixture f;
    std::vector<int> order;
    engine::Connection first = f.Hub().Subscribe<events::CurrencySpent>([&](const events::CurrencySpent&) { order.push_back(1); });
    engine::Connection second = f.Hub().Subscribe<events::CurrencySpent>([&](const events::CurrencySpent&) { order.push_back(2); });
    CurrencyManager::OnCurrencySpent(f.Hub(), CurrencyType::Gold, 1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(CurrencyManagerTest, RecordsGiveIconTemplateAndValue) {
    EconomyFixture f;
    engine::Sprite coin;
    f.manager->spriteLookup = [&](std::string_view name) { return name == "icons/coin" ? &coin : nullptr; };
    EXPECT_EQ(f.manager->GetCurrencyIcon(CurrencyType::Gold), &coin);
    // The lookup knows only icons/coin, so gold gets the sprite and gems get null.
    EXPECT_EQ(f.manager->GetCurrencyIcon(CurrencyType::Gem), nullptr);
    ASSERT_NE(f.manager->GetCurrencyTemplate(CurrencyType::Gem), nullptr);
    EXPECT_EQ(f.manager->GetCurrencyTemplate(CurrencyType::Gem)->name, "GemIcon");
    // A type without a template gives null, so callers must check before use.
    EXPECT_EQ(f.manager->GetCurrencyTemplate(CurrencyType::InGameCurrency), nullptr);
    EXPECT_FLOAT_EQ(f.manager->GetCurrencyValue(CurrencyType::Gold), EconomyFixture::GoldStart);
}

TEST(CurrencyManagerTest, TheManagerIsFoundThroughItsScenesContextUntilDestroyed) {
    EconomyFixture f;
    engine::Scene& scene = f.ui->scene;
    EXPECT_EQ(scene.context().Get<CurrencyManager>(), f.manager);
    scene.DestroyImmediate(f.manager->gameObject());
    // The context entry has to go with the object, otherwise lookups would return a pointer to a
    // destroyed manager.
    EXPECT_EQ(scene.context().Get<CurrencyManager>(), nullptr);
}

} // namespace
} // namespace sk
