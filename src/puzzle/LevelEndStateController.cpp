/*
 * Decides what a check means for the level: no holders remaining finishes it as a success,
 * otherwise the roller manager looks for a failure. Each LevelLoaded event refreshes the count and
 * reopens the checks.
 */
#include "puzzle/LevelEndStateController.h"

#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/GameplayController.h"
#include "puzzle/PuzzleLog.h"
#include "puzzle/RollerManager.h"

namespace sk {

void LevelEndStateController::Awake() {
    sceneContext().Set(this);
    Connect<events::LevelLoaded>([this](const events::LevelLoaded&) { LoadEvents(); });
}

void LevelEndStateController::OnDestroy() {
    sceneContext().Clear(this);
}

void LevelEndStateController::LoadEvents() {
    if (spawnLevelController) SetRemainingRollerHolderCount(spawnLevelController->GetLevelSpawnData().rollerHolderCount);
    // Cleared on each load, since a flag left set would make LevelSuccessCheck return at once.
    levelHasEnded = false;
}

void LevelEndStateController::LevelSuccessCheck(const RollerHolder* removing) {
    if (levelHasEnded) return;
    if (remainingRollerHolderCount == 0) {
        if (gameplayController) gameplayController->FinishGameplay(true, GameplayController::SuccessFinishDelay);
        PuzzleDebugLog("level end state here ");
        return;
    }
    // Uses the assigned manager first and looks one up otherwise; with neither, the fail check is
    // skipped.
    RollerManager* manager = rollerManager ? rollerManager : Manager<RollerManager>();
    if (manager) manager->CheckLevelFailState(removing);
    PuzzleDebugLog("check fail state here ");
}

} // namespace sk
