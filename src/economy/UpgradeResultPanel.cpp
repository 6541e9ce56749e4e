/*
 * Opens over the drawn card, raises its upgrade and shows the value before and after. The level is
 * not changed here: OnItemUpgraded is raised, and the save data listening to it adds the level.
 * Touches are ignored until a short delay has passed, and closing is announced through
 * OnPanelStateChanged.
 */
#include "economy/UpgradeResultPanel.h"

#include "economy/UpgradeData.h"
#include "economy/UpgradeSaveData.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sk {

void UpgradeResultPanel::Show(const UpgradeItem& lastItem) {
    gameObject().SetActive(true);
    PlayOpen();
    const UpgradeInfo* info = lastItem.upgradeInfo;
    if (!info) return;
    const auto say = [this](const std::string& phrase) { return translate ? translate(phrase) : phrase; };
    if (upgradeImage) {
        upgradeImage->preserveAspect = true;
        upgradeImage->sprite = lastItem.icon ? lastItem.icon->sprite.Value() : nullptr;
    }
    if (upgradeText) upgradeText->SetText(say(info->name));
    if (upgradeDescription) upgradeDescription->SetText(say(info->description));
    // The old value has to be read before the event and the new one after it, as the listener
    // raises the level in between. With a start of 10, a rate of 5 and level 1, the texts show 15
    // and then 20.
    const float oldValue = upgradeSaveData ? upgradeSaveData->GetCurrentValueOfUpgradeSaveItem(info->upgradeType) : 0.0f;
    OnItemUpgraded.Raise(info->upgradeType);
    const float newValue = upgradeSaveData ? upgradeSaveData->GetCurrentValueOfUpgradeSaveItem(info->upgradeType) : 0.0f;
    if (oldValueText) oldValueText->SetText(info->PrintValue(oldValue));
    if (newValueText) newValueText->SetText(info->PrintValue(newValue));
    OnPanelStateChanged.Raise(true);
    // Keeps a touch meant for the lottery from closing the result as it appears.
    _canExit = false;
    tweens().DelayedCall(opening.exitDelay, [this] { _canExit = true; }, true).SetLink(&gameObject());
}

void UpgradeResultPanel::PlayOpen() {
    // The "Open" animation: a pop from a smaller scale, restarted on every opening.
    engine::Transform& root = animator ? *animator : transform();
    // A pop still running on this root would fight the new one over its scale.
    tweens().Kill(&root);
    root.SetLocalScale(glm::vec3(opening.openStartScale));
    engine::Scale(tweens(), root, glm::vec3(1.0f), opening.openDuration).SetEase(engine::Ease::OutBack);
}

void UpgradeResultPanel::HideStatic() {
    _canExit = false;
    gameObject().SetActive(false);
}

void UpgradeResultPanel::OnPointerDown(const engine::PointerEventData&) {
    if (!_canExit) return;
    // Cleared first, so a further touch cannot announce the closing twice.
    _canExit = false;
    gameObject().SetActive(false);
    OnPanelStateChanged.Raise(false);
}

} // namespace sk
