#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the camera rig (start and game camera, the point they look at and the key light), the
// real camera with its brain, and the camera controller.
void AddCameraObjects(GameSceneBuild& build);

} // namespace sk
