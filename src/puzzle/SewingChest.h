#pragma once

#include "engine/core/Component.h"

namespace sk {

class RollerSpawner;
class SpriteAnimator;

// Sits beside the chest's animator and receives the release moment of its animation.
class SewingChest : public engine::Component {
public:
    RollerSpawner* _rollerSpawner = nullptr;
    // The sparkle played once at each release and hidden when done; may be null.
    SpriteAnimator* _releaseEffect = nullptr;

    // The release moment: the chest releases a stand and shows its sparkle.
    void Spawn();

    // Hooks the "Spawn" event of the animator on its object.
    void Awake() override;
};

} // namespace sk
