#pragma once

#include "economy/UpgradeItem.h"
#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "engine/ui/EventHandlers.h"

#include <functional>
#include <string>

namespace sk::engine {
class Image;
class Text;
}

namespace sk {

class UpgradeSaveData;

// The result of an upgrade lottery: raises the drawn upgrade by one level and shows its
// old and new value; a touch closes it once it has been open a moment of real time.
class UpgradeResultPanel : public engine::Component, public engine::IPointerDownHandler {
public:
    // Authored opening (economy/upgrades.json "resultPanel").
    struct Opening {
        // Real seconds after opening before a touch closes the panel.
        float exitDelay = 0.5f;
        // The opening pop: start scale and seconds.
        float openStartScale = 0.6f;
        float openDuration = 0.35f;
    };

    // true when the panel opens, false when it closes.
    engine::CallbackList<bool> OnPanelStateChanged;
    // Raised once per result with the drawn upgrade.
    engine::CallbackList<UpgradeItem::UpgradeType> OnItemUpgraded;

    // Authored references; set before Awake.
    UpgradeSaveData* upgradeSaveData = nullptr;
    engine::Image* upgradeImage = nullptr;
    engine::Text* upgradeText = nullptr;
    engine::Text* upgradeDescription = nullptr;
    engine::Text* oldValueText = nullptr;
    engine::Text* newValueText = nullptr;
    // The panel's pop-in root (scaled by the "Open" animation); this object when null.
    engine::Transform* animator = nullptr;
    // Phrase names to shown text; names are shown as written when empty.
    std::function<std::string(const std::string&)> translate;
    Opening opening;

    // Opens the panel for the drawn card and raises its upgrade.
    void Show(const UpgradeItem& lastItem);
    // Closes at once (the object deactivated), without an event.
    void HideStatic();
    // A touch on the panel: closes it when allowed.
    void OnPointerDown(const engine::PointerEventData& eventData) override;

    // Whether a touch closes the panel now.
    bool CanExit() const { return _canExit; }

private:
    void PlayOpen();

    bool _canExit = false;
};

} // namespace sk
