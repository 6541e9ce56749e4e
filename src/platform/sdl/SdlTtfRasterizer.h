#pragma once

#include "engine/render/IFontRasterizer.h"

#include <memory>
#include <string>
#include <vector>

namespace sk::platform {

// Glyph rasterizer over SDL2_ttf. A font is a primary face plus fallback faces; a
// code point comes from the first face that provides it.
class SdlTtfRasterizer final : public engine::IFontRasterizer {
public:
    SdlTtfRasterizer();
    ~SdlTtfRasterizer() override;
    SdlTtfRasterizer(const SdlTtfRasterizer&) = delete;
    SdlTtfRasterizer& operator=(const SdlTtfRasterizer&) = delete;

    // Whether SDL2_ttf started; every load fails when it did not.
    bool IsReady() const { return _ready; }
    // Opens the faces (primary first); returns the new font's id, or 0 when the primary
    // face cannot be opened. Fallback faces that fail to open are skipped.
    engine::FontId LoadFont(const std::string& primaryPath, const std::vector<std::string>& fallbackPaths);
    // Loads the game's font found by FontLocator; 0 when none was found.
    engine::FontId LoadGameFont();

    bool GetFontMetrics(engine::FontId font, int pixelSize, engine::FontMetrics& out) override;
    bool GetGlyphMetrics(engine::FontId font, int pixelSize, char32_t codePoint, engine::GlyphMetrics& out) override;
    bool RenderGlyph(engine::FontId font, int pixelSize, char32_t codePoint, engine::GlyphBitmap& out) override;

private:
    struct Face;
    struct Font;
    Font* Find(engine::FontId font);
    // The first face of font that has codePoint, sized to pixelSize; null when none.
    Face* FaceFor(Font& font, int pixelSize, char32_t codePoint);

    bool _ready = false;
    std::vector<std::unique_ptr<Font>> _fonts;
};

} // namespace sk::platform
