#pragma once

#include "engine/render/IFontRasterizer.h"

#include <glm/vec4.hpp>

namespace sk::engine {
class GlyphAtlas;
class Scene;
class SpriteAtlas;
}  // namespace sk::engine

namespace sk {

// The demo scene (`--render-demo`, and the default until the game scene is in): the
// UI demo panel (a button that counts clicks, a slider, a toggle, icons) in front of
// two lit spools, for checking the window, input, rendering and the harness end to end.
class DemoScene {
public:
    // Colours of the spools' yarn.
    static constexpr glm::vec4 kBlueYarn{0.20f, 0.45f, 0.90f, 1.0f};
    static constexpr glm::vec4 kPinkYarn{0.95f, 0.40f, 0.60f, 1.0f};

    // Creates the scene's objects; sprites and glyphs may be null (flat colours, no text).
    static void Build(engine::Scene& scene, const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs,
                      engine::FontId font);
};

}  // namespace sk
