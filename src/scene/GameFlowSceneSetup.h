#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the game manager, the gameplay controller and the feature-switch handler.
void AddGameFlowObjects(GameSceneBuild& build);
// Adds the save manager and the scene's lifetime marker; built last, so at teardown they go
// after every saved component and every listener.
void AddGameFlowClosingObjects(GameSceneBuild& build);

} // namespace sk
