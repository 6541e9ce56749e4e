#pragma once

#include <functional>

namespace sk {

// What the game state machine asks of the level flow (the gameplay controller, which sits
// above the puzzle it drives): start the built level, build the next one, finish or skip the
// level. Screens reach the controller the same way.
class IGameplayController {
public:
    virtual ~IGameplayController() = default;
    // Starts the built level; called as the game enters Gameplay.
    virtual void StartGameplay() = 0;
    // Builds the level at the current index; called when the menu returns after a level.
    virtual void NextLevel() = 0;
    // Finishes the level once, while play is active (see GameplayController).
    virtual void FinishGameplay(bool success, float delay, std::function<void()> onFinished) = 0;
    // Passes the level over; the lost screen's skip.
    virtual void SkipLevel() = 0;
};

} // namespace sk
