#pragma once

#include <cstdint>
#include <string_view>

namespace sk {

// The top-level state of the game; owned and changed only by GameManager.
enum class GameState : std::int32_t {
    None = 0,           // set when the game manager is created; never shown
    Loading = 1,        // loading screen; the first level is being prepared
    Menu = 2,           // level loaded, waiting for the first tap
    Gameplay = 3,       // a level is being played
    FinishSuccess = 4,  // the level was won
    FinishFail = 5,     // the level was lost
    NoConnection = 6,   // a connection is required and the device has none
    Intro = 7,          // intro screen; entered by no transition of the game manager
};

// The state's name ("Menu"), or "Unknown" for a value outside the enumeration.
std::string_view ToString(GameState state);

} // namespace sk
