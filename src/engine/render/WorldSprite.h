#pragma once

#include "engine/render/FrameSubmission.h"
#include "engine/render/RenderComponent.h"

#include <glm/glm.hpp>

namespace sk::engine {

// A textured quad at its object's position that always faces the camera (e.g. the
// tutorial hand). Size is in world units, scaled by the transform's scale.
class WorldSprite : public RenderComponent {
public:
    RenderComponentKind RenderKind() const override { return RenderComponentKind::WorldSprite; }

    TextureId texture = 0;
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f};             // 0..1 from the bottom-left corner
    glm::vec4 uvRect{0, 0, 1, 1};      // u0, v0, u1, v1; v = 0 is the texture's top row
    glm::vec4 color{1.0f};
    float rotation = 0.0f;             // degrees, around the view axis

    // The sprite's values for a frame.
    WorldSpriteItem ToItem() const;
};

} // namespace sk::engine
