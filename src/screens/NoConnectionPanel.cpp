/*
 * Connects the retry button to the game manager; Resolve must run before Awake, which does nothing
 * without a button.
 */
#include "screens/NoConnectionPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "game_flow/GameManager.h"

namespace sk {

void NoConnectionPanel::Resolve(const engine::UiLayoutTree& layout) {
    retryConnectionButton = layout.Require<engine::Button>("NoConnectionPanel.retryConnectionButton");
}

void NoConnectionPanel::Awake() {
    if (!retryConnectionButton) return;
    retryConnectionButton->onClick.Add([this] {
        // Looked up on each click, so the manager may appear after Awake.
        if (GameManager* game = Manager<GameManager>()) game->CheckConnectionAndStartGameplay();
    });
}

} // namespace sk
