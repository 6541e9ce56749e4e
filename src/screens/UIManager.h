#pragma once

#include "engine/core/Component.h"
#include "game_flow/GameState.h"

#include <vector>

namespace sk::engine {
class Button;
}

namespace sk {

class CasualMenuPanel;
class FadePanel;
class FinishFailPanel;
class FinishSuccessPanel;
class GameplayPanel;
class IntroPanel;
class LoadingPanel;
class NoConnectionPanel;
class UIPanel;

// Follows the game state and keeps exactly one state screen up: on every change it hides
// the shown managed screens and shows the new state's screen.
class UIManager : public engine::Component {
public:
    // The state screens; set by the scene builder.
    IntroPanel* introPanel = nullptr;
    LoadingPanel* loadingPanel = nullptr;
    CasualMenuPanel* menuPanel = nullptr;
    GameplayPanel* gameplayPanel = nullptr;
    FinishSuccessPanel* finishSuccessPanel = nullptr;
    FinishFailPanel* finishFailPanel = nullptr;
    // The currency bar: hidden before the first frame, never shown by the manager.
    UIPanel* currencyPanel = nullptr;
    NoConnectionPanel* noConnectionPanel = nullptr;
    // Authored, not read.
    engine::Button* startButton = nullptr;
    // The screen-change cover, for a change that should be hidden (no state change uses it).
    FadePanel* fadePanel = nullptr;

    // The managed screens in the order they were added (the hide-all order).
    const std::vector<UIPanel*>& AllPanels() const { return _allPanels; }

    // Hides every managed screen that is shown, or every one with forceHide.
    void HideAllPanels(bool forceHide);

    // GameStateChanged listener: opens the new state's screen (None and unknown: none).
    void OnGameStateChanged(GameState oldGameState, GameState newGameState);

    // Lifecycle: Awake collects the managed screens (loading not yet) and listens to state
    // changes for good; Start force-hides them, then adds the loading screen and hides the
    // currency bar.
    void Awake() override;
    void Start() override;

private:
    void Open(UIPanel* panel);

    std::vector<UIPanel*> _allPanels;
};

} // namespace sk
