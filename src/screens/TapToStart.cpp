#include "screens/TapToStart.h"

#include "game_flow/GameManager.h"

namespace sk {

void TapToStart::OnPointerDown(const engine::PointerEventData&) {
    if (GameManager::Instance) GameManager::Instance->CheckConnectionAndStartGameplay();
}

} // namespace sk
