#pragma once

#include "engine/core/Component.h"

namespace sk {

// Marks the game scene's lifetime: when it is destroyed (the scene is torn down) the event
// hub is emptied, so no listener outlives its scene.
class GameSceneLifetime : public engine::Component {
public:
    void OnDestroy() override;
};

} // namespace sk
