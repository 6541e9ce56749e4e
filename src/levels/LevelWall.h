#pragma once

#include "engine/core/Component.h"

namespace sk {

// A wall of a level (shelf or partition); registers with the wall holder on its first frame
// and leaves it when destroyed.
class LevelWall : public engine::Component {
public:
    // Authoring action: local scale back to (1, 1, 1).
    void ResetScale();

    void Start() override;
    void OnDestroy() override;
};

} // namespace sk
