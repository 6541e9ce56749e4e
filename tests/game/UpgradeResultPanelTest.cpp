/*
 * Checks the result panel in a small scene wired by hand. Show takes a card, prints the value
 * before and after the upgrade, and raises the level of the card's type in the save data, which in
 * turn reads its numbers from the table. Because the level is kept there, a second Show starts
 * from the value the first one ended on. Closing by touch is checked against real time.
 */
#include "economy/UpgradeResultPanel.h"

#include "economy/UpgradeData.h"
#include "economy/UpgradeSaveData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

using UpgradeType = UpgradeItem::UpgradeType;

// A result panel over levels kept in memory (no save manager: Save() reaches nobody).
class ResultPanel : public ::testing::Test {
protected:
    ResultPanel() {
        UpgradeInfo info;
        info.name = "Strong yarn";
        info.description = "Spools hold more";
        // With these two numbers the value at level n is 10 + 5n: 10 at level 0, 15 at level 1, 20
        // at level 2.
        info.startValue = 10.0f;
        info.increaseRate = 5.0f;
        // Two parallel lists: the key at an index belongs to the value at the same index, so they
        // must have equal length.
        table.upgradeInfos.keyData = {UpgradeType::Health, UpgradeType::Damage};
        table.upgradeInfos.valueData = {info, info};
        // This call and the next work on the filled lists, so they come after both are set and
        // before Find is used for the card.
        table.upgradeInfos.OnAfterDeserialize();
        table.SetUpgradeTypes();
        // The panel and the levels point at each other, so both have to exist before the wiring
        // can be finished; it is complete by the time the batch ends.
        scene.BuildBatch([&] {
            engine::GameObject& root = scene.CreateObject("Result");
            panel = &root.AddComponent<UpgradeResultPanel>();
            panel->upgradeText = &scene.CreateObject("Name", &root.transform()).AddComponent<engine::Text>();
            panel->upgradeDescription = &scene.CreateObject("Info", &root.transform()).AddComponent<engine::Text>();
            panel->oldValueText = &scene.CreateObject("Old", &root.transform()).AddComponent<engine::Text>();
            panel->newValueText = &scene.CreateObject("New", &root.transform()).AddComponent<engine::Text>();
            levels = &scene.CreateObject("Upgrades").AddComponent<UpgradeSaveData>();
            levels->upgradeData = &table;
            levels->upgradePanel = panel;
            panel->upgradeSaveData = levels;
            card = &scene.CreateObject("Card").AddComponent<UpgradeItem>();
        });
        card->SetItem(*table.Find(UpgradeType::Damage));
        panel->OnPanelStateChanged.Add([this](bool open) { states.push_back(open); });
        // Puts the panel away without raising the event. The listener is already attached, yet the
        // first test finds a single true in the list after Show.
        panel->HideStatic();
    }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) scene.Step(dt);
    }

    UpgradeData table;
    engine::Scene scene;
    UpgradeResultPanel* panel = nullptr;
    UpgradeSaveData* levels = nullptr;
    UpgradeItem* card = nullptr;
    // One entry per state change in the order they came, true for opened and false for closed.
    std::vector<bool> states;
};

TEST_F(ResultPanel, FirstResultShowsOldAndNewValueAndRaisesTheLevel) {
    panel->Show(*card);
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(panel->upgradeText->GetText(), "Strong yarn");
    EXPECT_EQ(panel->upgradeDescription->GetText(), "Spools hold more");
    EXPECT_EQ(panel->oldValueText->GetText(), " 10%");
    EXPECT_EQ(panel->newValueText->GetText(), " 15%");
    // Damage is the second key, so its level is the second entry; Health stays at 0.
    EXPECT_EQ(levels->upgradeSaveDataItems, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(states, (std::vector<bool>{true}));

    // Shown again without closing in between. The level is now 1, so the old value is 10 + 5 = 15
    // and the new one 20.
    panel->Show(*card);
    EXPECT_EQ(panel->oldValueText->GetText(), " 15%");
    EXPECT_EQ(panel->newValueText->GetText(), " 20%");
}

TEST_F(ResultPanel, TouchClosesOnlyAfterHalfASecondOfRealTime) {
    panel->Show(*card);
    scene.SetTimeScale(0.0f);  // real time still runs
    Frames(27);                // 0.45 s
    panel->OnPointerDown({});
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    // 27 + 4 = 31 frames make about 0.517 s, just past the half second.
    Frames(4);
    ASSERT_TRUE(panel->CanExit());
    panel->OnPointerDown({});
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // A touch on a panel that is already closed must not raise a second closing event, so the
    // count stays at two.
    panel->OnPointerDown({});
    EXPECT_EQ(states.size(), 2u);
}

TEST(UpgradeInfoTest, PrintValueWrapsTheNumber) {
    UpgradeInfo info;
    // The default prefix is a space and the default postfix a percent sign, which is where the
    // leading space in the panel's texts comes from. Decimals are printed only when needed: 12.5
    // keeps its half, 3.0 becomes "3".
    EXPECT_EQ(info.PrintValue(12.5f), " 12.5%");
    info.prefix = '+';
    info.postfix = 'x';
    EXPECT_EQ(info.PrintValue(3.0f), "+3x");
}

} // namespace
} // namespace sk
