#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace sk {

class GameplayController;
class RollerHolder;
class RollerManager;
class SpawnLevelController;

// Counts the stands the player still has to send and, whenever the last spool sent has been
// knitted, finds the level won or asks the fail rule. Closes a finished level for good.
class LevelEndStateController : public engine::Component {
public:
    // Stands not yet sent to the knitting spot; never below 0.
    std::int32_t remainingRollerHolderCount = 0;
    // The level has been finished (set by FinishGameplay, cleared when a level is built).
    bool levelHasEnded = false;

    // Set by the scene builder.
    GameplayController* gameplayController = nullptr;
    SpawnLevelController* spawnLevelController = nullptr;
    RollerManager* rollerManager = nullptr;

    // LevelLoaded: the count from the record, the level open again.
    void LoadEvents();
    // The stand of the last spool sent goes (`removing`, still in the stand list): won when
    // nothing remains to send, else the fail rule.
    void LevelSuccessCheck(const RollerHolder* removing = nullptr);
    void SetRemainingRollerHolderCount(std::int32_t count) { remainingRollerHolderCount = count < 0 ? 0 : count; }
    void IncreaseRollerHolderCount() { ++remainingRollerHolderCount; }
    void DecreaseRollerHolderCount() {
        if (remainingRollerHolderCount > 0) --remainingRollerHolderCount;
    }
    // Does nothing.
    void LevelFailCheck() {}

    void Awake() override;
    void OnDestroy() override;
};

} // namespace sk
