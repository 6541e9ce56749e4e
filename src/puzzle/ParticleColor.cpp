#include "puzzle/ParticleColor.h"

#include "puzzle/ColorSetterManager.h"

namespace sk {

void ParticleColor::SetColorByColorType(ColorTypes colorTypes) {
    if (ColorSetterManager::Instance) startColor = ColorSetterManager::Instance->GetColorByColorType(colorTypes);
}

} // namespace sk
