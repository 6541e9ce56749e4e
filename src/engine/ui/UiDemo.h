#pragma once

#include "engine/render/IFontRasterizer.h"

namespace sk::engine {

class Canvas;
class GlyphAtlas;
class Scene;
class SpriteAtlas;

// Builds a small UI in code: a panel with a title, a button whose clicks count up in
// a text, a slider with its value, a toggle and a row of icons, plus an event
// system unless the scene has one. Sprites and fonts are optional (flat colours and no text without them).
// Object names: "UiDemo/Panel/{Title, Counter, Button, Slider, Value, Toggle, Icons}".
Canvas& BuildUiDemo(Scene& scene, const SpriteAtlas* sprites = nullptr, GlyphAtlas* glyphs = nullptr, FontId font = 0);

} // namespace sk::engine
