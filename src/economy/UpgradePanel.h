#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "screens/UIPanel.h"

#include <vector>

namespace sk::engine {
class Button;
class Transform;
}

namespace sk {

class UpgradeData;
class UpgradeItem;
class UpgradeResultPanel;

// The upgrade cards and the button that draws one: a highlight jumps between random cards,
// blinks on the last, and the result panel raises that upgrade.
class UpgradePanel : public UIPanel {
public:
    // Authored lottery (economy/upgrades.json "lottery").
    struct Lottery {
        // Jumps of the highlight and game seconds each shows.
        int picks = 16;
        float pickDuration = 0.17f;
        // Blinks on the drawn card and game seconds of each half blink.
        int blinks = 4;
        float blinkHalf = 0.12f;
        // Game seconds between the last blink and the result.
        float resultDelay = 0.5f;
    };

    // Authored; set before Awake. The card template must carry an UpgradeItem on its root.
    engine::Button* upgradeButton = nullptr;
    const UpgradeData* upgradeData = nullptr;
    engine::Transform* parent = nullptr;
    engine::Template upgradeItemTemplate;
    UpgradeResultPanel* upgradeResultPanel = nullptr;
    Lottery lottery;
    // The cards, in the table's authored order; filled in Awake.
    std::vector<UpgradeItem*> upgradeItems;

    // Starts a lottery (the upgrade button's click); presses during one run side by side.
    void SelectUpgrade();
    // Lotteries running now.
    int RunningLotteries() const { return _running; }

    // Lifecycle: Awake wires the button, hides the result panel and creates the cards.
    void Awake() override;

protected:
    // Base show, then the cards' pictures again (the art may have been bound since Awake).
    void OnShowPanel() override;

private:
    engine::Routine RunLottery();

    int _running = 0;
};

} // namespace sk
