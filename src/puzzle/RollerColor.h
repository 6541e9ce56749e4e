#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyId.h"
#include "levels/ColorTypes.h"

#include <memory>

namespace sk::engine {
class MeshRenderer;
}

namespace sk {

class ColorSetterManager;

// Paints one spool from the palette with a material of its own, and shows how much of it
// has been knitted away.
class RollerColor : public engine::Component {
public:
    static constexpr engine::PropertyId ColorA{"_ColorA"};
    static constexpr engine::PropertyId ColorB{"_ColorB"};
    static constexpr engine::PropertyId ColorShadow01{"_ColorShadow01"};
    static constexpr engine::PropertyId ColorShadow02{"_ColorShadow02"};
    static constexpr engine::PropertyId AlphaOffset{"_AlphaOffset"};
    // Patterns of both halves: first + 16 * second (0 = none).
    static constexpr engine::PropertyId Pattern{"_Pattern"};

    ColorTypes firstColorType = ColorTypes::Blue;
    ColorTypes secondColorType = ColorTypes::Blue;
    // The template yarn material; copied for each spool.
    engine::Material mat;
    // The wound yarn's renderer, which draws the spool's own material once painted (may be null).
    engine::MeshRenderer* yarnRenderer = nullptr;
    // Factor times frame time: how far the shown progress moves toward the real one per step.
    float colorEraseElapsedTime = 1.0f;

    // Gives the spool a new copy of mat coloured from its two colours (the scene's palette).
    void SetColors();
    // Gives the spool a copy of the rainbow material; no colours are set.
    void SetIsWildMaterial(const engine::Material& rainbowMat);
    // "_AlphaOffset" = value, or -value when the spool was turned to knit its second colour first.
    void ColorEraseValue(float value, bool hasBeenRotated);
    // Shows or clears the two colours' patterns as the palette's setting says (not on a
    // rainbow spool).
    void ShowPatterns(const ColorSetterManager& palette);
    // Authoring-time painting with the given pair and palette.
    void SetColorsOnEditor(ColorTypes first, ColorTypes second, const ColorSetterManager& palette);

    // The spool's own material (null before it is painted); the spool's renderer draws it.
    std::shared_ptr<engine::Material> SpawnedMaterial() const { return _spawnedMaterial; }

private:
    void Paint(ColorTypes first, ColorTypes second, const ColorSetterManager& palette);

    std::shared_ptr<engine::Material> _spawnedMaterial;
    bool _wild = false;
};

} // namespace sk
