/*
 * Copies the light's colour, ambient and wrap values with the transform's current forward
 * direction; shadow settings are not copied.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace sk::engine {

DirectionalLight Light::ToFrameLight() const
{
    DirectionalLight l;
    l.direction = transform().Forward();
    l.color = color;
    l.intensity = intensity;
    l.ambientSky = ambientSky;
    l.ambientGround = ambientGround;
    l.wrap = wrap;
    return l;
}

} // namespace sk::engine
