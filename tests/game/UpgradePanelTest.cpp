/*
 * Runs the upgrade tab inside the full game scene, opened the way a player does it, by a click on
 * the bottom bar. The fixture looks up the panel and the saved levels; the tests then raise button
 * clicks, let game time pass, and read the cards, the result panel and the save file.
 */
#include "economy/UpgradePanel.h"

#include "economy/UpgradeItem.h"
#include "economy/UpgradeResultPanel.h"
#include "economy/UpgradeSaveData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/BottomMenuButton.h"
#include "screens/BottomMenuController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace sk {
namespace {

// The shipped upgrade tab in the game scene, opened from the bottom bar.
class UpgradeTab : public ::testing::Test {
protected:
    UpgradeTab() {
        f.BuildToMenu();
        f.StepFrames(1);  // the bottom bar's first frame
        // Either lookup may give null. A fatal assertion cannot be used in a constructor, so the
        // tests check the pointers before they use them.
        panel = f.scene->FindObjectOfType<UpgradePanel>(true);
        saved = f.scene->FindObjectOfType<UpgradeSaveData>(true);
        if (auto* bar = f.scene->FindObjectOfType<BottomMenuController>(true)) bar->upgradeButton->button->onClick.Raise();
    }

    // Adds up the levels of all types, so a test can see that one upgrade was saved without
    // knowing which card won.
    int TotalLevels() const {
        return std::accumulate(saved->upgradeSaveDataItems.begin(), saved->upgradeSaveDataItems.end(), 0);
    }

    testing::GameFixture f;
    UpgradePanel* panel = nullptr;
    UpgradeSaveData* saved = nullptr;
};

TEST_F(UpgradeTab, CardsFollowTheTableAndTheTabShowsThePanel) {
    ASSERT_TRUE(panel && saved);
    EXPECT_TRUE(panel->IsShown());
    ASSERT_EQ(panel->upgradeItems.size(), f.data.economy.upgrades.upgradeInfos.keyData.size());
    for (std::size_t i = 0; i < panel->upgradeItems.size(); ++i) {
        ASSERT_NE(panel->upgradeItems[i]->upgradeInfo, nullptr);
        // Cards and table keys are matched by index, so card order must stay the same as key
        // order.
        EXPECT_EQ(panel->upgradeItems[i]->upgradeInfo->upgradeType, f.data.economy.upgrades.upgradeInfos.keyData[i]);
        EXPECT_FALSE(panel->upgradeItems[i]->IsFocused());
    }
    EXPECT_FALSE(panel->upgradeResultPanel->gameObject().ActiveSelf());
    EXPECT_EQ(saved->upgradeSaveDataItems.size(), panel->upgradeItems.size());
}

// 16 x 0.17 + 4 x 0.24 + 0.5 = 4.18 s of waits; each wait resumes on a frame, so up to a
// frame per wait later.
TEST_F(UpgradeTab, LotteryOpensTheResultAfterItsWaitsAndSavesOneLevel) {
    ASSERT_TRUE(panel && saved);
    panel->upgradeButton->onClick.Raise();
    // Still within the first wait of 0.17 s.
    f.RunFor(0.1);
    int focused = 0;
    for (const UpgradeItem* item : panel->upgradeItems) focused += item->IsFocused() ? 1 : 0;
    EXPECT_EQ(focused, 1) << "one card is highlighted at a time";
    // 0.1 + 4.05 = 4.15 s, just 0.03 s before the waits can end, so neither the panel nor a level
    // may have changed yet.
    f.RunFor(4.05);  // 4.15 s in
    EXPECT_FALSE(panel->upgradeResultPanel->gameObject().ActiveSelf());
    EXPECT_EQ(TotalLevels(), 0);
    // Now 4.65 s in. The 21 waits may each end up to a frame late, at 60 frames per second 0.35 s
    // in all, so the result is due by 4.53 s.
    f.RunFor(0.5);
    ASSERT_TRUE(panel->upgradeResultPanel->gameObject().ActiveSelf());
    EXPECT_EQ(TotalLevels(), 1);
    for (const UpgradeItem* item : panel->upgradeItems) EXPECT_FALSE(item->IsFocused());
    EXPECT_FALSE(panel->upgradeResultPanel->newValueText->GetText().empty());
    // The key is two names run together, "UpgradeSaveData" and "upgradeSaveDataItems"; a change to
    // either would leave the stored levels unfound.
    const auto file = f.services->saveFile.LoadIntList("UpgradeSaveDataupgradeSaveDataItems");
    ASSERT_TRUE(file.Ok());
    // The start value sets the type of the sum, so it is 64 bits wide like the stored numbers.
    EXPECT_EQ(std::accumulate(file.Value().begin(), file.Value().end(), std::int64_t{0}), 1);
}

TEST_F(UpgradeTab, OtherTabsPutThePanelAway) {
    ASSERT_TRUE(panel);
    auto* bar = f.scene->FindObjectOfType<BottomMenuController>(true);
    bar->shopButton->button->onClick.Raise();
    EXPECT_FALSE(panel->IsShown());
}

} // namespace
} // namespace sk
