#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "puzzle/Palette.h"

#include <glm/vec4.hpp>

#include <vector>

namespace sk {

class PlayerPrefKeys;

// Serves the yarn palette to the scene: a main and a shadow colour per colour type, and the
// rainbow material of a wild spool's stitches.
class ColorSetterManager : public engine::Component {
public:
    // Authored list of colours; read by nothing.
    std::vector<glm::vec4> colorsList;
    Palette::ColorDictionary colorDictionary;
    Palette::ColorDictionary colorShadowDictionary;
    engine::Material rainbowMaterial;

    // The player's settings, read for the colour-blind yarn switch; set by the scene builder
    // (without them patterns stay off).
    const PlayerPrefKeys* prefs = nullptr;

    // Takes both tables from a loaded palette.
    void SetPalette(const Palette& palette);

    // Whether yarn shows its colour's pattern too (the "colour-blind yarn" setting).
    bool ColorBlindYarn() const { return _colorBlindYarn; }
    // The pattern of a colour (its value plus one; 0 is none), drawn while ColorBlindYarn().
    static float PatternOf(ColorTypes colorType) { return static_cast<float>(static_cast<int>(colorType) + 1); }
    // Switches the patterns and shows the change on every painted spool and stitch.
    void SetColorBlindYarn(bool enabled);

    // Plain lookups; every colour a level uses is in a loaded palette (a missing one gives
    // transparent black).
    glm::vec4 GetColorByColorType(ColorTypes colorType) const;
    glm::vec4 GetColorShadowByColorType(ColorTypes colorType) const;
    const engine::Material& GetRainbowMaterial() const { return rainbowMaterial; }

    // Awake reads the setting; Update follows its changes (made on the settings screen).
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _colorBlindYarn = false;
};

} // namespace sk
