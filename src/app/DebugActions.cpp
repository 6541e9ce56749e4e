#include "app/DebugActions.h"

#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameState.h"
#include "game_flow/LevelSaveData.h"
#include "levels/LevelTextSetter.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/GameplayController.h"
#include "scene/GameScene.h"
#include "scene/SpineDebug.h"

namespace sk {

void DebugActions::Register(engine::Harness& harness) {
    using engine::CommandArg;
    using engine::ParsedArgs;
    // Each action then refreshes the level labels.
    auto action = [this](void (DebugActions::*run)()) {
        return [this, run](const ParsedArgs&) {
            (this->*run)();
            RefreshLevelLabels();
            return std::string();
        };
    };
    harness.AddCommand("start", {}, [this](const ParsedArgs&) {
        Start();
        return std::string();
    });
    harness.AddCommand("debug next", {}, action(&DebugActions::Next));
    harness.AddCommand("debug prev", {}, action(&DebugActions::Prev));
    harness.AddCommand("debug restart", {}, action(&DebugActions::Restart));
    harness.AddCommand("debug clear-prefs", {}, action(&DebugActions::ClearPrefs));
    harness.AddCommand("debug goto", {CommandArg::Int("N", 1)}, [this](const ParsedArgs& args) {
        Goto(static_cast<int>(args.Int(0)));
        RefreshLevelLabels();
        return std::string();
    });
}

void DebugActions::Start() { DebugStart(_game); }

void DebugActions::Next() { DebugNextLevel(_game); }

void DebugActions::Prev() { DebugPrevLevel(_game); }

void DebugActions::Restart() { DebugRestartLevel(_game); }

void DebugActions::ClearPrefs() { DebugClearPrefs(_context); }

void DebugActions::Goto(int level) {
    const GameState state = _game.gameManager ? _game.gameManager->CurrentGameState() : GameState::None;
    const bool built = _game.spawnLevelController && _game.spawnLevelController->GetCurrentLevel();
    if (!built || !_game.gameplayController || (state != GameState::Menu && state != GameState::Loading)) {
        DebugGotoLevel(_game, level);
        return;
    }
    _context.levelSave.SetLevel(level);
    _game.spawnLevelController->CalculateCurrentLevelIndex();
    _game.gameplayController->NextLevel();
}

void DebugActions::RefreshLevelLabels() {
    if (!_game.gameManager) return;
    const GameState state = _game.gameManager->CurrentGameState();
    std::vector<LevelTextSetter*> labels;
    _scene.FindObjectsOfType(labels, true);
    for (LevelTextSetter* label : labels) label->UpdateLevelText(state, state);
}

}  // namespace sk
