#pragma once

#include "engine/core/Component.h"
#include "levels/ColorTypes.h"

#include <glm/vec4.hpp>

namespace sk {

// Tints a particle effect (a stand's sparks) with a yarn colour.
class ParticleColor : public engine::Component {
public:
    // The start colour of the effect's main settings; the effect reads it when it emits.
    glm::vec4 startColor{1.0f};

    // startColor = the main colour of colorTypes (palette of the scene's ColorSetterManager).
    void SetColorByColorType(ColorTypes colorTypes);
};

} // namespace sk
