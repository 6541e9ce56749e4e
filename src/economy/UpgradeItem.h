#pragma once

#include "economy/SpriteLookup.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace sk::engine {
class Image;
}

namespace sk {

struct UpgradeInfo;

// One card of the upgrade panel: the upgrade's picture and a highlight for the lottery.
class UpgradeItem : public engine::Component {
public:
    // The upgrades; the save file's level list is indexed by these values.
    enum class UpgradeType : std::int32_t { Health = 0, Damage = 1, AttackSpeed = 2, T1 = 3, T2 = 4, T3 = 5, T4 = 6, T5 = 7, T6 = 8, T7 = 9 };

    // Authored: the picture, the highlight (shown by enabling it) and the sprite names' lookup.
    engine::Image* icon = nullptr;
    engine::Image* focus = nullptr;
    SpriteLookup spriteLookup;
    // The card's record; set by SetItem and owned by the upgrade table.
    const UpgradeInfo* upgradeInfo = nullptr;

    // Remembers the record and shows its icon at the sprite's native size.
    void SetItem(const UpgradeInfo& info);
    // Shows and hides the highlight.
    void ShowFocus();
    void HideFocus();
    // Whether the highlight shows.
    bool IsFocused() const;
};

// "Health", "Damage", … "T7"; "" for other values.
const char* ToString(UpgradeItem::UpgradeType upgradeType);

} // namespace sk
