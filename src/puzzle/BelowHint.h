#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace sk::engine {
class WorldSprite;
}

namespace sk {

class CameraMover;
class GameManager;

// The "more below" marks of a tall level: bobbing chevrons at the bottom of the view, shown
// during play while the camera has a floor left to descend to and is not gliding. Its object
// follows the camera (a DownWardsMover), the chevrons are its children.
class BelowHint : public engine::Component {
public:
    // Set by the scene builder; without either the marks stay hidden.
    CameraMover* cameraMover = nullptr;
    GameManager* gameManager = nullptr;
    // The chevrons, and how far (world units) and how often (seconds) they bob.
    std::vector<engine::WorldSprite*> marks;
    float bobHeight = 0.15f;
    float bobPeriod = 1.0f;

    // Whether the marks show this frame.
    bool Shown() const { return _shown; }

    void Start() override;
    void Update() override;

private:
    std::vector<float> _restHeights;
    bool _shown = false;
};

} // namespace sk
