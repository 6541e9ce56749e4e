/*
 * Turns game-state changes into screen switches. The listener connected in Awake picks the panel
 * for the new state, and Open hides the shown managed panels before showing it. What a hide-all
 * reaches is decided by _allPanels, which is filled in two steps, in Awake and in Start.
 */
#include "screens/UIManager.h"

#include "game_flow/GameEvents.h"
#include "screens/CasualMenuPanel.h"
#include "screens/FinishFailPanel.h"
#include "screens/FinishSuccessPanel.h"
#include "screens/GameplayPanel.h"
#include "screens/IntroPanel.h"
#include "screens/LoadingPanel.h"
#include "screens/NoConnectionPanel.h"

namespace sk {

void UIManager::Awake() {
    for (UIPanel* panel : std::initializer_list<UIPanel*>{menuPanel, gameplayPanel, finishSuccessPanel,
                                                          finishFailPanel, noConnectionPanel}) {
        if (panel) _allPanels.push_back(panel);
    }
    Connect<events::GameStateChanged>(
        [this](const events::GameStateChanged& e) { OnGameStateChanged(e.oldGameState, e.newGameState); });
}

void UIManager::Start() {
    // Forced because IsShown is still false for a panel that was never shown through ShowPanel,
    // even if its object is active in the scene.
    HideAllPanels(true);
    // Joins only now, so a loading screen opened by the move to Loading stays up.
    if (loadingPanel) _allPanels.push_back(loadingPanel);
    if (currencyPanel) currencyPanel->HidePanel(false);
}

void UIManager::HideAllPanels(bool forceHide) {
    for (UIPanel* panel : _allPanels) {
        if (panel->IsShown() || forceHide) panel->HidePanel(false);
    }
}

void UIManager::OnGameStateChanged(GameState, GameState newGameState) {
    switch (newGameState) {
    case GameState::Loading: Open(loadingPanel); break;
    case GameState::Menu: Open(menuPanel); break;
    case GameState::Gameplay: Open(gameplayPanel); break;
    case GameState::FinishSuccess: Open(finishSuccessPanel); break;
    case GameState::FinishFail: Open(finishFailPanel); break;
    case GameState::NoConnection: Open(noConnectionPanel); break;
    case GameState::Intro: Open(introPanel); break;
    default: HideAllPanels(false); break;
    }
}

void UIManager::Open(UIPanel* panel) {
    HideAllPanels(false);
    // A state whose panel is not set still hides the managed screens.
    if (!panel) return;
    panel->gameObject().SetActive(true);
    panel->ShowPanel();
}

} // namespace sk
