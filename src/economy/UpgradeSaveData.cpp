/*
 * Keeps the level of each upgrade, saves it and turns it into a value. It listens to the result
 * panel from Awake to OnDestroy, and each drawn upgrade adds one level and saves at once.
 */
#include "economy/UpgradeSaveData.h"

#include "economy/UpgradeData.h"
#include "economy/UpgradeResultPanel.h"
#include "game_flow/SaveFieldVisitor.h"

namespace sk {

void UpgradeSaveData::VisitSavedFields(SaveFieldVisitor& visitor) {
    // Levels are stored by position, which is the enum value, so renumbering UpgradeType would
    // give saved levels to other upgrades.
    visitor.Field("upgradeSaveDataItems", upgradeSaveDataItems);
}

void UpgradeSaveData::Awake() {
    SaveData::Awake();
    const std::size_t count = upgradeData ? upgradeData->upgradeInfos.size() : 0;
    // Only grows the list: present levels stay and new upgrades start at level 0.
    if (upgradeSaveDataItems.size() < count) upgradeSaveDataItems.resize(count, 0);
    if (upgradePanel) _upgradeListener = upgradePanel->OnItemUpgraded.Add(this, &UpgradeSaveData::OnItemUpgraded);
}

void UpgradeSaveData::OnDestroy() {
    if (upgradePanel) upgradePanel->OnItemUpgraded.Remove(_upgradeListener);
    SaveData::OnDestroy();
}

void UpgradeSaveData::OnItemUpgraded(UpgradeItem::UpgradeType upgradeType) {
    const auto index = static_cast<std::size_t>(upgradeType);
    if (static_cast<std::int32_t>(upgradeType) < 0) return;
    // A type beyond the list grows it rather than writing past its end.
    if (index >= upgradeSaveDataItems.size()) upgradeSaveDataItems.resize(index + 1, 0);
    ++upgradeSaveDataItems[index];
    Save();
}

std::int32_t UpgradeSaveData::GetUpgradeSaveItem(UpgradeItem::UpgradeType upgradeType) const {
    const auto index = static_cast<std::size_t>(upgradeType);
    if (static_cast<std::int32_t>(upgradeType) < 0 || index >= upgradeSaveDataItems.size()) return 0;
    return upgradeSaveDataItems[index];
}

float UpgradeSaveData::GetCurrentValueOfUpgradeSaveItem(UpgradeItem::UpgradeType upgradeType) const {
    const UpgradeInfo* info = upgradeData ? upgradeData->Find(upgradeType) : nullptr;
    if (!info) return 0.0f;
    // Start 10, rate 5 and level 2 give 20; an upgrade with no stored level counts as level 0 and
    // gives its start value.
    return info->startValue + info->increaseRate * static_cast<float>(GetUpgradeSaveItem(upgradeType));
}

} // namespace sk
