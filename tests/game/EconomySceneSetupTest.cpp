/*
 * Builds the whole game scene and follows currency from an earning event or a reward button to the
 * counters on screen and the stored preferences. Status bar counters are looked up by currency
 * among the active objects, while panels may be found hidden. The reward tests share one path: win
 * a level, wait for the multiplier to swing, press claim or skip, then leave the board for the
 * menu. The stored balance is the lasting record, which is why one test rebuilds the scene over
 * the same store.
 */
#include "scene/EconomySceneSetup.h"

#include "economy/CurrencyController.h"
#include "economy/CurrencyManager.h"
#include "economy/CurrencyPanel.h"
#include "economy/RewardMultiplier.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "puzzle/GameplayController.h"
#include "screens/FinishSuccessPanel.h"
#include "screens/StatusBarGroupController.h"
#include "support/GameFixture.h"
#include "util/ObjectPool.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// Includes inactive objects unless told otherwise, so a panel can be found while it is hidden.
template <class T>
T* Find(testing::GameFixture& f, bool includeInactive = true) {
    return f.scene->template FindObjectOfType<T>(includeInactive);
}

// The search includes inactive objects, but only a counter active in the hierarchy is returned.
// That keeps out the hidden currency panel's own counter, which can show the same currency. Gives
// null when none matches.
const CurrencyController* StatusCounter(testing::GameFixture& f, CurrencyType type) {
    std::vector<CurrencyController*> counters;
    f.scene->FindObjectsOfType(counters, true);
    for (const CurrencyController* c : counters)
        if (c->currencyType == type && c->gameObject().ActiveInHierarchy()) return c;
    return nullptr;
}

// Wins the current level and waits until the multiplier swings.
RewardMultiplier& WinAndOpenMultiplier(testing::GameFixture& f) {
    f.objects.gameManager->StartGameplay();
    f.StepFrames(2);
    f.objects.gameplayController->FinishGameplay(true, 0.99f);
    // The state change is not immediate, so the scene is stepped until it comes, within a limit
    // that keeps a broken flow from hanging the test.
    EXPECT_TRUE(f.driver->RunUntil([&] { return f.State() == GameState::FinishSuccess; }, 300));
    RewardMultiplier* multiplier = Find<RewardMultiplier>(f);
    EXPECT_NE(multiplier, nullptr);
    EXPECT_TRUE(f.driver->RunUntil([&] { return multiplier->IsSwinging(); }, 600)) << "the multiplier never opened";
    return *multiplier;
}

TEST(EconomySceneSetupTest, MenuShowsTheStoredBalancesOnTheStatusBar) {
    testing::GameFixture f;
    // Stored before the scene is built, so the counters have a balance to open with. The Gem
    // balance lives under the key DiamondCurrency.
    f.services->preferences.SetFloat("GoldCurrency", 1234.0f);
    f.services->preferences.SetFloat("DiamondCurrency", 7.0f);
    f.BuildToMenu();
    ASSERT_NE(f.scene->context().Get<CurrencyManager>(), nullptr);
    const CurrencyController* gold = StatusCounter(f, CurrencyType::Gold);
    const CurrencyController* gems = StatusCounter(f, CurrencyType::Gem);
    ASSERT_TRUE(gold && gems);
    // Amounts in the thousands are shortened, 1234 to 1.23K, while 7 is shown as it is.
    EXPECT_EQ(gold->currencyText->GetText(), "1.23K");
    EXPECT_EQ(gems->currencyText->GetText(), "7");
    ASSERT_NE(StatusCounter(f, CurrencyType::LeaderboardPoint), nullptr);
}

TEST(EconomySceneSetupTest, StatusBarFreezesWhenTheMenuShowsAndHiddenCounterKeepsCounting) {
    testing::GameFixture f;
    f.BuildToMenu();
    f.StepFrames(2);
    std::vector<StatusBarGroupController*> bars;
    f.scene->FindObjectsOfType(bars, true);
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_TRUE(bars[0]->horizontalLayoutGroup && bars[0]->contentSizeFitter);
    // Both layout components must be off once the menu shows, yet the counters must keep the
    // places the layout gave them.
    EXPECT_FALSE(bars[0]->horizontalLayoutGroup->Enabled());
    EXPECT_FALSE(bars[0]->contentSizeFitter->Enabled());
    // The counters were laid out in a row before the freeze.
    const auto* gold = StatusCounter(f, CurrencyType::Gold);
    const auto* gems = StatusCounter(f, CurrencyType::Gem);
    EXPECT_LT(gold->transform().Position().x, gems->transform().Position().x);

    auto* panel = f.scene->FindObjectOfType<CurrencyPanel>(true);
    ASSERT_TRUE(panel && panel->currencyController);
    EXPECT_FALSE(panel->IsShown());
    // Five icons share a total of 40; it is not 40 for each icon.
    CurrencyManager::OnCurrencyEarned(f.scene->events(), CurrencyType::Gold, glm::vec2(0.5f), 5, 40.0f);
    f.RunFor(2.0);
    // The hidden panel's counter, the visible one and the store must all agree on 40, so opening
    // the panel later cannot reveal an old amount.
    EXPECT_FLOAT_EQ(panel->currencyController->ShownAmount(), 40.0f);
    EXPECT_FLOAT_EQ(gold->ShownAmount(), 40.0f);
    EXPECT_FLOAT_EQ(f.services->preferences.GetFloat("GoldCurrency", -1.0f), 40.0f);
}

TEST(EconomySceneSetupTest, WorldEarningFliesThroughTheGameCameraAndShrinks) {
    testing::GameFixture f;
    f.BuildToMenu();
    f.StepFrames(2);
    auto* gold = const_cast<CurrencyController*>(StatusCounter(f, CurrencyType::Gold));
    ASSERT_NE(gold, nullptr);
    // The vec3 overload takes a point in the world, unlike the vec2 one used in the test above.
    CurrencyManager::OnCurrencyEarned(f.scene->events(), CurrencyType::Gold, glm::vec3(0.0f, 4.5f, 0.0f), 4, 12.0f);
    ASSERT_EQ(gold->IconsInFlight(), 4) << "the world point did not reach the counter's flight space";
    engine::Transform& flight = *gold->currencyPool->poolParent;
    const engine::Transform* icon = nullptr;
    // Pooled icons that are not in use stay inactive under the same parent, so only an active
    // child is a flying icon. The loop keeps the last one.
    for (int i = 0; i < flight.childCount(); ++i)
        if (flight.GetChild(i)->gameObject().ActiveSelf()) icon = flight.GetChild(i);
    ASSERT_NE(icon, nullptr);
    // At 1.6 seconds the icon has shrunk to its final scale but nothing has been counted yet; by
    // 1.9 seconds all four have landed and the full 12 shows.
    f.RunFor(1.6);
    EXPECT_NEAR(icon->LocalScale().x, gold->burst.worldShrinkScale, 1e-3f);
    EXPECT_FLOAT_EQ(gold->ShownAmount(), 0.0f);
    f.RunFor(0.3);
    EXPECT_FLOAT_EQ(gold->ShownAmount(), 12.0f);
    EXPECT_EQ(gold->IconsInFlight(), 0);
}

TEST(EconomySceneSetupTest, WonLevelClaimCreditsGoldThatSurvivesARestart) {
    testing::GameFixture f;
    f.BuildToMenu();
    RewardMultiplier& multiplier = WinAndOpenMultiplier(f);
    // Read just before the click with no frame in between, so the swing cannot move on and the
    // claim uses this same value.
    const float under = multiplier.Multiplier();
    ASSERT_GT(under, 0.0f);
    multiplier.claimButton->onClick.Raise();
    const float credited = static_cast<float>(RewardMultiplier::RewardFor(under, 100));
    // The store is credited on the click itself, before any frame runs. The counter is checked
    // later, once the menu is back.
    EXPECT_FLOAT_EQ(f.services->preferences.GetFloat("GoldCurrency", -1.0f), credited);
    EXPECT_TRUE(f.prefs->GetDidClaimRewardMultiplier());
    ASSERT_TRUE(f.LeaveBoard());
    ASSERT_TRUE(f.driver->RunUntil([&] { return f.State() == GameState::Menu; }, 200));
    EXPECT_FLOAT_EQ(StatusCounter(f, CurrencyType::Gold)->ShownAmount(), credited);

    // A new run over the same store.
    f.scene.reset();
    // The driver is bound to one scene, so it is replaced together with it. The context is reused
    // and carries the stored balance over; multiplier belonged to the old scene and must not be
    // used from here on.
    f.scene = std::make_unique<engine::Scene>();
    f.driver = std::make_unique<engine::FixedStepDriver>(*f.scene);
    f.objects = BuildGameScene(*f.scene, *f.context);
    ASSERT_TRUE(f.driver->RunUntil([&] { return f.State() == GameState::Menu; }, 600));
    EXPECT_FLOAT_EQ(StatusCounter(f, CurrencyType::Gold)->ShownAmount(), credited);
}

TEST(EconomySceneSetupTest, SkipCreditsTheBaseRewardAndReturnsToTheMenu) {
    testing::GameFixture f;
    f.BuildToMenu();
    RewardMultiplier& multiplier = WinAndOpenMultiplier(f);
    // The skip button becomes available only after its delay.
    f.RunFor(multiplier.timing.skipDelay);
    ASSERT_TRUE(multiplier.skipButton->gameObject().ActiveInHierarchy());
    multiplier.skipButton->onClick.Raise();
    ASSERT_TRUE(f.LeaveBoard());
    EXPECT_EQ(f.State(), GameState::Menu);
    // Skipping pays the base of 100 with no multiplier, and the claimed flag stays unset.
    EXPECT_FLOAT_EQ(f.services->preferences.GetFloat("GoldCurrency", -1.0f), 100.0f);
    EXPECT_FALSE(f.prefs->GetDidClaimRewardMultiplier());
}

} // namespace
} // namespace sk
