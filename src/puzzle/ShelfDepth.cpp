#include "puzzle/ShelfDepth.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace sk {

void ShelfDepth::Start() {
    const float depth = transform().LossyScale().z;
    if (!(depth > deepFrom) || keptDepth <= 0.0f) return;
    const float kept = std::clamp(keptDepth / depth, 0.0f, 1.0f);
    // The slice around the stack's line, inside the board.
    const float line = -transform().Position().z / depth;
    const float centre = std::clamp(line, -0.5f + kept * 0.5f, 0.5f - kept * 0.5f);
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform& part = *transform().GetChild(i);
        const std::string& name = part.gameObject().Name();
        glm::vec3 position = part.LocalPosition();
        glm::vec3 scale = part.LocalScale();
        if (name == "Shelf") {
            scale.z = kept;
        } else if (name == "ShelfUnderside") {
            scale.y = kept;  // the quad is turned to face down: its y runs along z
        } else {
            continue;
        }
        position.z = centre;
        part.SetLocalPosition(position);
        part.SetLocalScale(scale);
    }
}

} // namespace sk
