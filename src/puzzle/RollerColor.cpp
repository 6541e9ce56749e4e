/*
 * Gives a spool a material of its own, either coloured from the palette or copied from a rainbow
 * material, and hands it to the yarn renderer. ColorEraseValue later writes its offset into that
 * same copy, so before the first painting it does nothing.
 */
#include "puzzle/RollerColor.h"

#include "engine/render/MeshRenderer.h"
#include "puzzle/ColorSetterManager.h"

namespace sk {

void RollerColor::SetColors() {
    // Without a palette manager in the scene the spool keeps whatever material it has.
    if (const ColorSetterManager* palette = Manager<ColorSetterManager>()) Paint(firstColorType, secondColorType, *palette);
}

void RollerColor::SetColorsOnEditor(ColorTypes first, ColorTypes second, const ColorSetterManager& palette) {
    Paint(first, second, palette);
}

void RollerColor::Paint(ColorTypes first, ColorTypes second, const ColorSetterManager& palette) {
    const glm::vec4 firstMain = palette.GetColorByColorType(first);
    const glm::vec4 secondMain = palette.GetColorByColorType(second);
    const glm::vec4 firstShadow = palette.GetColorShadowByColorType(first);
    const glm::vec4 secondShadow = palette.GetColorShadowByColorType(second);
    // Copying leaves mat unchanged, so it can be painted from again. A repaint also drops any
    // offset written to the earlier copy.
    _spawnedMaterial = std::make_shared<engine::Material>(mat);
    _spawnedMaterial->SetColor(ColorA, firstMain);
    _spawnedMaterial->SetColor(ColorB, secondMain);
    _spawnedMaterial->SetColor(ColorShadow01, firstShadow);
    _spawnedMaterial->SetColor(ColorShadow02, secondShadow);
    if (yarnRenderer) yarnRenderer->SetSharedMaterial(_spawnedMaterial);
}

void RollerColor::SetIsWildMaterial(const engine::Material& rainbowMat) {
    _spawnedMaterial = std::make_shared<engine::Material>(rainbowMat);
    if (yarnRenderer) yarnRenderer->SetSharedMaterial(_spawnedMaterial);
}

void RollerColor::ColorEraseValue(float value, bool hasBeenRotated) {
    if (_spawnedMaterial) _spawnedMaterial->SetFloat(AlphaOffset, hasBeenRotated ? -value : value);
}

} // namespace sk
