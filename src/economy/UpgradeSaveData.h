#pragma once

#include "economy/UpgradeItem.h"
#include "engine/events/CallbackList.h"
#include "game_flow/SaveData.h"

#include <cstdint>
#include <vector>

namespace sk {

class UpgradeData;
class UpgradeResultPanel;

// The upgrade levels, kept in the save file under the object's name + "upgradeSaveDataItems".
// Follows the result panel's upgrade event: each result raises one level and saves.
class UpgradeSaveData : public SaveData {
public:
    // Saved: the level of each upgrade, indexed by the UpgradeType value.
    std::vector<std::int32_t> upgradeSaveDataItems;
    // Not saved (authored): the table and the result panel.
    const UpgradeData* upgradeData = nullptr;
    UpgradeResultPanel* upgradePanel = nullptr;

    void VisitSavedFields(SaveFieldVisitor& visitor) override;

    // The level of an upgrade (0 for one the list does not reach).
    std::int32_t GetUpgradeSaveItem(UpgradeItem::UpgradeType upgradeType) const;
    // startValue + increaseRate x level of an upgrade (0 without a record).
    float GetCurrentValueOfUpgradeSaveItem(UpgradeItem::UpgradeType upgradeType) const;

    // Lifecycle: Awake loads the list (base), pads it with zeros to the table's size and
    // listens to the result panel; OnDestroy stops listening and saves (base).
    void Awake() override;
    void OnDestroy() override;

private:
    void OnItemUpgraded(UpgradeItem::UpgradeType upgradeType);

    engine::ListenerId _upgradeListener = 0;
};

} // namespace sk
