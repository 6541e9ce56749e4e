#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

#include <cstdint>

namespace sk::engine {
class Button;
class Text;
}

namespace sk {

class FinishFailPanel;
class GameManager;
class GameplayController;
class LevelEndStateController;
class RollerSpawner;

// The lost-level screen's gold sink: more sewing-chest charges for gold, offered only when
// the player has the gold and the chest could release a stand; buying resumes the level.
class ExtraChargeOffer : public engine::Component {
public:
    // Authored values and references; set before Awake.
    std::int32_t goldPrice = 0;
    std::int32_t charges = 1;
    engine::Button* button = nullptr;
    engine::Text* priceText = nullptr;
    FinishFailPanel* finishFailPanel = nullptr;
    RollerSpawner* rollerSpawner = nullptr;
    GameManager* gameManager = nullptr;
    GameplayController* gameplayController = nullptr;
    LevelEndStateController* levelEndStateController = nullptr;

    // Whether the offer can be taken now: enough gold and a stand the chest can release.
    bool Available() const;
    // Shows the offer exactly when it is available.
    void Refresh();
    // Spends the gold, adds the charges and returns to play.
    void Buy();

    // Lifecycle: Awake wires the button and follows the lost-level screen; OnDestroy stops.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerId _shown = 0;
};

} // namespace sk
