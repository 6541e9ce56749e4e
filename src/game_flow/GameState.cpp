/*
 * Turns a game state into its name with a switch over the enumerators.
 */
#include "game_flow/GameState.h"

namespace sk {

std::string_view ToString(GameState state) {
    switch (state) {
    case GameState::None: return "None";
    case GameState::Loading: return "Loading";
    case GameState::Menu: return "Menu";
    case GameState::Gameplay: return "Gameplay";
    case GameState::FinishSuccess: return "FinishSuccess";
    case GameState::FinishFail: return "FinishFail";
    case GameState::NoConnection: return "NoConnection";
    case GameState::Intro: return "Intro";
    }
    // Stands outside the switch, which has no default case, so a compiler can warn about a new
    // state without a name; a value such as 8 ends here.
    return "Unknown";
}

} // namespace sk
