/*
 * Takes the tint from the scene's ColorSetterManager; without one, startColor keeps its value.
 */
#include "puzzle/ParticleColor.h"

#include "puzzle/ColorSetterManager.h"

namespace sk {

void ParticleColor::SetColorByColorType(ColorTypes colorTypes) {
    if (const ColorSetterManager* palette = Manager<ColorSetterManager>()) startColor = palette->GetColorByColorType(colorTypes);
}

} // namespace sk
