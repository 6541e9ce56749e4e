/*
 * Looks up authored upgrade records and formats their values for display.
 */
#include "economy/UpgradeData.h"

#include "economy/NumberText.h"

namespace sk {

std::string UpgradeInfo::PrintValue(float value) const {
    std::string text(1, prefix);
    text += FormatNumber(value);
    text += postfix;
    return text;
}

// Records default to Health, and the result panel raises whichever type the record holds, so both
// the map and the authored-order list need their keys copied in.
void UpgradeData::SetUpgradeTypes() {
    for (auto& [key, info] : upgradeInfos) info.upgradeType = key;
    for (std::size_t i = 0; i < upgradeInfos.keyData.size() && i < upgradeInfos.valueData.size(); ++i) {
        upgradeInfos.valueData[i].upgradeType = upgradeInfos.keyData[i];
    }
}

const UpgradeInfo* UpgradeData::Find(UpgradeItem::UpgradeType upgradeType) const {
    const auto it = upgradeInfos.find(upgradeType);
    return it == upgradeInfos.end() ? nullptr : &it->second;
}

} // namespace sk
