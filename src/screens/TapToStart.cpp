/*
 * Forwards each press to the GameManager; with no manager present, nothing happens.
 */
#include "screens/TapToStart.h"

#include "game_flow/GameManager.h"

namespace sk {

void TapToStart::OnPointerDown(const engine::PointerEventData&) {
    if (GameManager* game = Manager<GameManager>()) game->CheckConnectionAndStartGameplay();
}

} // namespace sk
