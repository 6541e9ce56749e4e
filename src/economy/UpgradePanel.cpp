/*
 * Builds one card per authored upgrade and runs the lottery that draws one of them. A button press
 * starts a routine that moves the highlight, blinks it on the last card and hands that card to the
 * result panel. The upgrade itself is raised there, not here.
 */
#include "economy/UpgradePanel.h"

#include "economy/UpgradeData.h"
#include "economy/UpgradeItem.h"
#include "economy/UpgradeResultPanel.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "screens/ExtensionMethod.h"

namespace sk {

void UpgradePanel::Awake() {
    if (upgradeButton) {
        upgradeButton->onClick.Add([this] { SelectUpgrade(); });
        ExtensionMethod::PlayButtonClickSound(*upgradeButton);
    }
    if (upgradeResultPanel) upgradeResultPanel->HideStatic();
    upgradeItems.clear();
    if (!upgradeData) return;
    const auto& table = upgradeData->upgradeInfos;
    // Walks the key list rather than the map, because the cards must follow the authored order.
    for (const auto type : table.keyData) {
        const UpgradeInfo* info = upgradeData->Find(type);
        if (!info) continue;
        engine::GameObject& card = scene().Instantiate(upgradeItemTemplate, parent);
        auto* item = card.GetComponent<UpgradeItem>();
        if (!item) continue;
        item->SetItem(*info);
        item->HideFocus();
        upgradeItems.push_back(item);
    }
}

void UpgradePanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    for (UpgradeItem* item : upgradeItems) {
        if (item && item->upgradeInfo) item->SetItem(*item->upgradeInfo);
    }
}

void UpgradePanel::SelectUpgrade() {
    // A lottery without cards has nothing to draw.
    if (upgradeItems.empty()) return;
    // Counted only if the routine really started; RunLottery takes the count back at its end.
    if (StartRoutine(RunLottery()).Valid()) ++_running;
}

// Needs at least one card and at least one pick, since the last pick is the result. The defaults
// take 16 x 0.17 + 8 x 0.12 + 0.5 = 4.18 game seconds.
engine::Routine UpgradePanel::RunLottery() {
    UpgradeItem* card = nullptr;
    for (int pick = 0; pick < lottery.picks; ++pick) {
        card = upgradeItems[static_cast<std::size_t>(random().Range(0, static_cast<int>(upgradeItems.size())))];
        card->ShowFocus();
        co_await engine::WaitForSeconds(lottery.pickDuration);
        // The final card stays lit, so the blinking starts from a visible highlight.
        if (pick + 1 < lottery.picks) card->HideFocus();
    }
    for (int blink = 0; blink < lottery.blinks; ++blink) {
        co_await engine::WaitForSeconds(lottery.blinkHalf);
        card->HideFocus();
        co_await engine::WaitForSeconds(lottery.blinkHalf);
        card->ShowFocus();
    }
    co_await engine::WaitForSeconds(lottery.resultDelay);
    if (upgradeResultPanel) upgradeResultPanel->Show(*card);
    card->HideFocus();
    --_running;
}

} // namespace sk
