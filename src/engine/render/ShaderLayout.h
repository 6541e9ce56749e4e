#pragma once

#include "engine/render/FrameSubmission.h"
#include "engine/render/PropertyId.h"

#include <glm/glm.hpp>

namespace sk::engine {

class Material;

// Which material properties a shader reads per instance, and in which InstanceData slots.
// An unused slot has an id of 0 and passes its default.
struct ShaderLayout {
    PropertyId colors[4];
    glm::vec4 colorDefaults[4]{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    PropertyId floats[4];
    glm::vec4 floatDefaults{0.0f};

    // Copies the material's values (or the defaults) into the colour and float slots.
    void Fill(const Material& material, InstanceData& instance) const;
};

} // namespace sk::engine
