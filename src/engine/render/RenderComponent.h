#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace sk::engine {

// Kinds of component the render system gathers each frame.
enum class RenderComponentKind : uint8_t { MeshRenderer, Camera, Light, ParticleSystem, WorldSprite };

// Base of the components RenderSystem reads; lets it find them in one pass over the scene.
class RenderComponent : public Component {
public:
    virtual RenderComponentKind RenderKind() const = 0;
};

} // namespace sk::engine
