/*
 * Fills an instance's four colour and four float slots from a material, skipping the material
 * lookup where a slot's id is 0.
 */
#include "engine/render/ShaderLayout.h"

#include "engine/render/Material.h"

namespace sk::engine {

void ShaderLayout::Fill(const Material& material, InstanceData& instance) const
{
    for (int i = 0; i < 4; ++i) {
        instance.colors[i] = colors[i].value != 0 ? material.GetColor(colors[i], colorDefaults[i]) : colorDefaults[i];
        instance.floats[i] = floats[i].value != 0 ? material.GetFloat(floats[i], floatDefaults[i]) : floatDefaults[i];
    }
}

} // namespace sk::engine
