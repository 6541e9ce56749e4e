/*
 * Builds a sprite's frame item, scaling its size by the transform's x and y scale and converting
 * its rotation from degrees to radians.
 */
#include "engine/render/WorldSprite.h"

#include "engine/core/Transform.h"

namespace sk::engine {

WorldSpriteItem WorldSprite::ToItem() const
{
    WorldSpriteItem item;
    item.position = transform().Position();
    const glm::vec3 scale = transform().LossyScale();
    item.size = size * glm::vec2(scale.x, scale.y);
    item.pivot = pivot;
    item.uvRect = uvRect;
    item.color = color;
    item.rotation = glm::radians(rotation);
    item.texture = texture;
    return item;
}

} // namespace sk::engine
