#pragma once

#include "economy/UpgradeItem.h"
#include "util/SerializedDictionary.h"

#include <string>

namespace sk {

// The authored record of one upgrade.
struct UpgradeInfo {
    // Shown on the result panel (phrase names, translated when shown).
    std::string name;
    std::string description;
    // Written around a value.
    char prefix = ' ';
    char postfix = '%';
    // The value at level 0 and the value added per level.
    float startValue = 0.0f;
    float increaseRate = 0.0f;
    // Kept for authored data; no step reads it.
    std::int32_t id = 0;
    // Sprite name of the card's picture.
    std::string icon;
    // The upgrade this record describes; equal to its key in the table.
    UpgradeItem::UpgradeType upgradeType = UpgradeItem::UpgradeType::Health;

    // prefix, the value in the default number format, postfix (" 15%").
    std::string PrintValue(float value) const;
};

// The upgrade table, keyed by upgrade. Cards follow the authored order (keyData).
class UpgradeData {
public:
    class UpgradeDict : public SerializedDictionary<UpgradeItem::UpgradeType, UpgradeInfo> {};

    UpgradeDict upgradeInfos;

    // Copies each key into its record's upgradeType (after loading).
    void SetUpgradeTypes();
    // The record of an upgrade, or null.
    const UpgradeInfo* Find(UpgradeItem::UpgradeType upgradeType) const;
};

} // namespace sk
