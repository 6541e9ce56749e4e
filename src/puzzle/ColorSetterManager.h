#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "puzzle/Palette.h"

#include <glm/vec4.hpp>

#include <vector>

namespace sk {

// Serves the yarn palette to the scene: a main and a shadow colour per colour type, and the
// rainbow material of a wild spool's stitches.
class ColorSetterManager : public engine::Component {
public:
    // Authored list of colours; read by nothing.
    std::vector<glm::vec4> colorsList;
    Palette::ColorDictionary colorDictionary;
    Palette::ColorDictionary colorShadowDictionary;
    engine::Material rainbowMaterial;

    // Takes both tables from a loaded palette.
    void SetPalette(const Palette& palette);

    // Plain lookups; every colour a level uses is in a loaded palette (a missing one gives
    // transparent black).
    glm::vec4 GetColorByColorType(ColorTypes colorType) const;
    glm::vec4 GetColorShadowByColorType(ColorTypes colorType) const;
    const engine::Material& GetRainbowMaterial() const { return rainbowMaterial; }

    void Awake() override;
    void OnDestroy() override;
};

} // namespace sk
