/*
 * Copies a palette's two tables into the component and answers colour lookups from those copies,
 * staying registered with the scene context from Awake to OnDestroy.
 */
#include "puzzle/ColorSetterManager.h"

namespace sk {

namespace {

glm::vec4 Lookup(const Palette::ColorDictionary& dictionary, ColorTypes colorType) {
    const auto it = dictionary.find(colorType);
    // Searching with find keeps the table unchanged on a miss, where operator[] would insert an
    // entry.
    return it == dictionary.end() ? glm::vec4(0.0f) : it->second;
}

} // namespace

void ColorSetterManager::Awake() { sceneContext().Set(this); }

void ColorSetterManager::OnDestroy() {
    sceneContext().Clear(this);
}

void ColorSetterManager::SetPalette(const Palette& palette) {
    colorDictionary = palette.colorDictionary;
    colorShadowDictionary = palette.colorShadowDictionary;
}

glm::vec4 ColorSetterManager::GetColorByColorType(ColorTypes colorType) const {
    return Lookup(colorDictionary, colorType);
}

glm::vec4 ColorSetterManager::GetColorShadowByColorType(ColorTypes colorType) const {
    return Lookup(colorShadowDictionary, colorType);
}

} // namespace sk
