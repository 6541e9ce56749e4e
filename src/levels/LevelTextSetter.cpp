/*
 * Keeps a text with the stored level number, rebuilt on each game-state change; Awake only
 * connects the listener, so the text stays empty until the first change.
 */
#include "levels/LevelTextSetter.h"

#include "game_flow/GameEvents.h"
#include "game_flow/GameContext.h"
#include "game_flow/LevelSaveData.h"

#include <string>
#include <utility>

namespace sk {

LevelTextSetter::LevelTextSetter(GameContext& context) : _context(context) {}

void LevelTextSetter::Awake() {
    Connect<events::GameStateChanged>(
        [this](const events::GameStateChanged& e) { UpdateLevelText(e.oldGameState, e.newGameState); });
}

void LevelTextSetter::UpdateLevelText(GameState, GameState) {
    std::string number = std::to_string(_context.levelSave.GetLevel());
    // The space goes in front of the digits: level 12 becomes " 12".
    number.insert(number.begin(), ' ');
    text = std::move(number);
}

} // namespace sk
