/*
 * Shows one upgrade card and switches its highlight. The card keeps a pointer to its record, which
 * the result panel later reads to learn what was drawn.
 */
#include "economy/UpgradeItem.h"

#include "economy/UpgradeData.h"
#include "engine/ui/Image.h"

namespace sk {

void UpgradeItem::SetItem(const UpgradeInfo& info) {
    // The record is stored before the icon check, so a card without a picture can still be drawn.
    // Only the address is kept, so the record must outlive the card.
    upgradeInfo = &info;
    if (!icon) return;
    icon->sprite = spriteLookup ? spriteLookup(info.icon) : nullptr;
    // Without a sprite there is no native size to take.
    if (icon->sprite) icon->SetNativeSize();
}

void UpgradeItem::ShowFocus() {
    if (focus) focus->SetEnabled(true);
}

void UpgradeItem::HideFocus() {
    if (focus) focus->SetEnabled(false);
}

bool UpgradeItem::IsFocused() const { return focus && focus->Enabled(); }

const char* ToString(UpgradeItem::UpgradeType upgradeType) {
    switch (upgradeType) {
    case UpgradeItem::UpgradeType::Health: return "Health";
    case UpgradeItem::UpgradeType::Damage: return "Damage";
    case UpgradeItem::UpgradeType::AttackSpeed: return "AttackSpeed";
    case UpgradeItem::UpgradeType::T1: return "T1";
    case UpgradeItem::UpgradeType::T2: return "T2";
    case UpgradeItem::UpgradeType::T3: return "T3";
    case UpgradeItem::UpgradeType::T4: return "T4";
    case UpgradeItem::UpgradeType::T5: return "T5";
    case UpgradeItem::UpgradeType::T6: return "T6";
    case UpgradeItem::UpgradeType::T7: return "T7";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "";
}

} // namespace sk
