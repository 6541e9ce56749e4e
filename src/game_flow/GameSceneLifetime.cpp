/*
 * Clears the static event hub on destruction, since its listeners would otherwise survive into the
 * next scene.
 */
#include "game_flow/GameSceneLifetime.h"

#include "game_flow/EventManager.h"

namespace sk {

void GameSceneLifetime::OnDestroy() { EventManager::Reset(); }

} // namespace sk
