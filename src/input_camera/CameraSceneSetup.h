#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the camera rig (start and game camera and the point they look at), the real camera
// with its brain, and the camera controller.
void AddCameraObjects(GameSceneBuild& build);

} // namespace sk
