#pragma once

#include "engine/core/Component.h"
#include "game_flow/GameState.h"

#include <string>

namespace sk {

struct GameContext;

// Shows the stored level number (" 12") and rewrites it on every game-state change.
class LevelTextSetter : public engine::Component {
public:
    explicit LevelTextSetter(GameContext& context);

    // The shown text; a screen's text element copies it until the UI toolkit's text is wired.
    std::string text;

    // GameStateChanged listener: text = " " + the stored level number, whatever the states.
    void UpdateLevelText(GameState oldState, GameState newState);

    // Lifecycle: Awake adds the listener for the component's lifetime.
    void Awake() override;

private:
    GameContext& _context;
};

} // namespace sk
