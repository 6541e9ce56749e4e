#include "levels/LevelTextSetter.h"

#include "game_flow/EventManager.h"
#include "game_flow/GameContext.h"
#include "game_flow/LevelSaveData.h"

#include <string>
#include <utility>

namespace sk {

LevelTextSetter::LevelTextSetter(GameContext& context) : _context(context) {}

void LevelTextSetter::Awake() { EventManager::GameStateChanged.Add(this, &LevelTextSetter::UpdateLevelText); }

void LevelTextSetter::OnDestroy() { EventManager::GameStateChanged.Remove(this, &LevelTextSetter::UpdateLevelText); }

void LevelTextSetter::UpdateLevelText(GameState, GameState) {
    std::string number = std::to_string(_context.levelSave.GetLevel());
    number.insert(number.begin(), ' ');
    text = std::move(number);
}

} // namespace sk
