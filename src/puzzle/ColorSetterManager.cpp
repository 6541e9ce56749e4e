#include "puzzle/ColorSetterManager.h"

#include "engine/core/Scene.h"
#include "game_flow/PlayerPrefKeys.h"
#include "puzzle/Knit.h"
#include "puzzle/RollerColor.h"

namespace sk {

namespace {

glm::vec4 Lookup(const Palette::ColorDictionary& dictionary, ColorTypes colorType) {
    const auto it = dictionary.find(colorType);
    return it == dictionary.end() ? glm::vec4(0.0f) : it->second;
}

} // namespace

void ColorSetterManager::Awake() {
    sceneContext().Set(this);
    _colorBlindYarn = prefs && prefs->GetIsColorBlindYarn();
}

void ColorSetterManager::Update() {
    if (prefs && prefs->GetIsColorBlindYarn() != _colorBlindYarn) SetColorBlindYarn(!_colorBlindYarn);
}

void ColorSetterManager::SetColorBlindYarn(bool enabled) {
    _colorBlindYarn = enabled;
    std::vector<RollerColor*> spools;
    scene().FindObjectsOfType(spools, true);
    for (RollerColor* spool : spools) spool->ShowPatterns(*this);
    std::vector<Knit*> stitches;
    scene().FindObjectsOfType(stitches, true);
    for (Knit* stitch : stitches) stitch->ShowPattern(enabled);
}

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
