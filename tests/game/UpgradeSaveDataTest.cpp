/*
 * Checks that upgrade levels outlive a restart and that the list of levels copes with a table of
 * another size. Each GameRun is one start of the game. The services are made outside it and passed
 * in, so a second run on the same services reads what the first one stored. Upgrades are triggered
 * by raising the panel's OnItemUpgraded, which the save data reacts to.
 */
#include "economy/UpgradeSaveData.h"

#include "economy/UpgradeData.h"
#include "economy/UpgradeResultPanel.h"
#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "game_flow/SaveManager.h"
#include "platform/TestServices.h"
#include "scene/AuthoredData.h"

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace {

using UpgradeType = UpgradeItem::UpgradeType;

// Record i has the enum value i, a start value of 10 * (i + 1) and a rate of 5, so different types
// give different results: Health starts at 10, Damage at 20, AttackSpeed at 30.
UpgradeData Table(int records) {
    UpgradeData data;
    for (int i = 0; i < records; ++i) {
        UpgradeInfo info;
        info.startValue = 10.0f * (i + 1);
        info.increaseRate = 5.0f;
        data.upgradeInfos.keyData.push_back(static_cast<UpgradeType>(i));
        data.upgradeInfos.valueData.push_back(info);
    }
    data.upgradeInfos.OnAfterDeserialize();
    data.SetUpgradeTypes();
    return data;
}

// One run of the game: a scene with the save manager, a result panel and the upgrade
// levels on an object named "Upgrades", over a save file that outlives the run.
class GameRun {
public:
    GameRun(platform::TestServices& services, const UpgradeData& table)
        : prefs(services.preferences, services.clock, services.localization), levelSave(services.preferences),
          context{services.Services(), data, prefs, levelSave} {
        scene.BuildBatch([&] {
            scene.CreateObject("SaveManager").AddComponent<SaveManager>(context);
            panel = &scene.CreateObject("Result").AddComponent<UpgradeResultPanel>();
            levels = &scene.CreateObject("Upgrades").AddComponent<UpgradeSaveData>();
            // Only the address is stored, so the caller's table has to outlive the run.
            levels->upgradeData = &table;
            levels->upgradePanel = panel;
        });
    }

    AuthoredData data;
    PlayerPrefKeys prefs;
    LevelSaveData levelSave;
    // Members are built in the order they are declared. This one is made from data, prefs and
    // levelSave and must stay below them; the scene stays below this one, so that it is destroyed
    // first.
    GameContext context;
    engine::Scene scene;
    UpgradeResultPanel* panel = nullptr;
    UpgradeSaveData* levels = nullptr;
};

TEST(UpgradeSaveDataTest, LevelsAreSavedAfterEachUpgradeAndReadBackOnRestart) {
    auto services = platform::MakeTestServices();
    const UpgradeData table = Table(3);
    {
        // The inner scope ends this run before the next begins, as closing the game would.
        GameRun first(*services, table);
        EXPECT_EQ(first.levels->upgradeSaveDataItems, (std::vector<std::int32_t>{0, 0, 0}));
        first.panel->OnItemUpgraded.Raise(UpgradeType::Damage);
        first.panel->OnItemUpgraded.Raise(UpgradeType::Damage);
        first.panel->OnItemUpgraded.Raise(UpgradeType::AttackSpeed);
        // The key is the object's name, "Upgrades", followed by the list's name, so renaming the
        // object would lose the stored levels. It is read while the run is still alive, which
        // shows that saving does not wait for the end.
        auto saved = services->saveFile.LoadIntList("UpgradesupgradeSaveDataItems");
        ASSERT_TRUE(saved.Ok());
        // In key order: no Health upgrade, two for Damage, one for AttackSpeed. The file holds
        // 64-bit numbers, the list in memory 32-bit ones.
        EXPECT_EQ(saved.Value(), (std::vector<std::int64_t>{0, 2, 1}));
    }
    GameRun second(*services, table);
    EXPECT_EQ(second.levels->GetUpgradeSaveItem(UpgradeType::Health), 0);
    EXPECT_EQ(second.levels->GetUpgradeSaveItem(UpgradeType::Damage), 2);
    EXPECT_FLOAT_EQ(second.levels->GetCurrentValueOfUpgradeSaveItem(UpgradeType::Damage), 20.0f + 2 * 5.0f);
    // One level on a start value of 30 with a rate of 5.
    EXPECT_FLOAT_EQ(second.levels->GetCurrentValueOfUpgradeSaveItem(UpgradeType::AttackSpeed), 35.0f);
}

TEST(UpgradeSaveDataTest, ShortSavedListIsPaddedAndLongerOneKept) {
    auto services = platform::MakeTestServices();
    // Stored before any run exists, because the levels are read when the scene starts.
    services->saveFile.Save("UpgradesupgradeSaveDataItems", std::vector<std::int64_t>{4, 1, 2});
    const UpgradeData five = Table(5);
    {
        GameRun run(*services, five);
        EXPECT_EQ(run.levels->upgradeSaveDataItems, (std::vector<std::int32_t>{4, 1, 2, 0, 0}));
    }
    const UpgradeData two = Table(2);
    GameRun run(*services, two);
    // Five and not the three written above: the padded list went back to the file in the first
    // run, and a table with only two records does not cut it down.
    EXPECT_EQ(run.levels->upgradeSaveDataItems.size(), 5u);
}

TEST(UpgradeSaveDataTest, UpgradeOutsideTheListGrowsItInsteadOfWritingPastIt) {
    auto services = platform::MakeTestServices();
    const UpgradeData table = Table(2);
    GameRun run(*services, table);
    run.panel->OnItemUpgraded.Raise(UpgradeType::T1);
    // T1 has the index 3 and the table only two records, so the list grows to four entries and the
    // skipped index 2 is filled with 0.
    EXPECT_EQ(run.levels->upgradeSaveDataItems, (std::vector<std::int32_t>{0, 0, 0, 1}));
    // T7 lies beyond the grown list and has no record in the table; reading it gives level 0 and
    // value 0.
    EXPECT_EQ(run.levels->GetUpgradeSaveItem(UpgradeType::T7), 0);
    EXPECT_FLOAT_EQ(run.levels->GetCurrentValueOfUpgradeSaveItem(UpgradeType::T7), 0.0f);
}

} // namespace
} // namespace sk
