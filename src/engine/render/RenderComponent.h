#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>

namespace sk::engine {

// Kinds of component the render system draws.
enum class RenderComponentKind : uint8_t { MeshRenderer, Camera, Light, ParticleSystem, WorldSprite };

// Base of the components RenderSystem reads. While enabled and active it is listed in its
// scene's RenderRegistry; a subclass that overrides OnEnable or OnDisable calls these.
class RenderComponent : public Component {
public:
    virtual RenderComponentKind RenderKind() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
    std::size_t _registrySlot = NoSlot;  // index in the registry's list of its kind
};

} // namespace sk::engine
