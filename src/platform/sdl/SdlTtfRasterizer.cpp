/*
 * Measures and draws single glyphs through SDL2_ttf for the engine's font interface. LoadFont
 * opens a primary face and its fallbacks as one Font and hands out a numeric id; each query
 * resolves that id with Find, then picks and sizes a face. Faces are shared between queries and
 * carry their current pixel size, so the size must be set before metrics or pixels are read. The
 * fonts have to be closed before SDL2_ttf shuts down.
 */
#include "platform/sdl/SdlTtfRasterizer.h"

#include "engine/render/FontLocator.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace sk::platform {

struct SdlTtfRasterizer::Face {
    TTF_Font* font = nullptr;
    int size = 0;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
    bool SetSize(int pixelSize) {
        if (size == pixelSize) return true;
        if (TTF_SetFontSize(font, pixelSize) != 0) return false;
        // Recorded only after SDL2_ttf accepts the size, so a failed change is tried again on the
        // next call.
        size = pixelSize;
        return true;
    }
};

struct SdlTtfRasterizer::Font {
    std::vector<std::unique_ptr<Face>> faces;  // primary first
};

SdlTtfRasterizer::SdlTtfRasterizer() { _ready = TTF_WasInit() > 0 || TTF_Init() == 0; }

SdlTtfRasterizer::~SdlTtfRasterizer() {
    // Emptied by hand because members are destroyed only after this body, which would close the
    // faces after TTF_Quit.
    _fonts.clear();
    if (_ready) TTF_Quit();  // reference counted by SDL2_ttf
}

engine::FontId SdlTtfRasterizer::LoadFont(const std::string& primaryPath, const std::vector<std::string>& fallbackPaths) {
    if (!_ready) return 0;
    auto font = std::make_unique<Font>();
    constexpr int kOpenSize = 32;
    auto open = [&](const std::string& path) {
        TTF_Font* f = TTF_OpenFont(path.c_str(), kOpenSize);
        if (!f) return false;
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        auto face = std::make_unique<Face>();
        face->font = f;
        face->size = kOpenSize;
        font->faces.push_back(std::move(face));
        return true;
    };
    if (primaryPath.empty() || !open(primaryPath)) return 0;
    for (const auto& path : fallbackPaths) open(path);
    _fonts.push_back(std::move(font));
    // The id is the index plus one: the first font gets 1, which leaves 0 free to mean failure.
    return static_cast<engine::FontId>(_fonts.size());
}

engine::FontId SdlTtfRasterizer::LoadGameFont() {
    const engine::FontFiles files = engine::FontLocator::Locate();
    return LoadFont(files.primary, files.fallbacks);
}

SdlTtfRasterizer::Font* SdlTtfRasterizer::Find(engine::FontId font) {
    if (font == 0 || font > _fonts.size()) return nullptr;
    return _fonts[font - 1].get();
}

SdlTtfRasterizer::Face* SdlTtfRasterizer::FaceFor(Font& font, int pixelSize, char32_t codePoint) {
    for (auto& face : font.faces) {
        if (!TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(codePoint))) continue;
        // The search ends at the first face with the glyph even when sizing it fails; later
        // fallbacks are not tried.
        return face->SetSize(pixelSize) ? face.get() : nullptr;
    }
    return nullptr;
}

bool SdlTtfRasterizer::GetFontMetrics(engine::FontId id, int pixelSize, engine::FontMetrics& out) {
    Font* font = Find(id);
    if (!font || pixelSize <= 0) return false;
    Face& face = *font->faces.front();
    if (!face.SetSize(pixelSize)) return false;
    out.ascent = static_cast<float>(TTF_FontAscent(face.font));
    // SDL2_ttf reports descent as a negative offset from the baseline; -8 becomes 8 here.
    out.descent = static_cast<float>(-TTF_FontDescent(face.font));
    out.lineHeight = static_cast<float>(std::max(TTF_FontLineSkip(face.font), TTF_FontHeight(face.font)));
    return true;
}

bool SdlTtfRasterizer::GetGlyphMetrics(engine::FontId id, int pixelSize, char32_t codePoint, engine::GlyphMetrics& out) {
    Font* font = Find(id);
    if (!font || pixelSize <= 0) return false;
    Face* face = FaceFor(*font, pixelSize, codePoint);
    if (!face) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    out.advance = static_cast<float>(advance);
    out.bearingX = minX;
    // The glyph's top edge measured up from the baseline: with minY -3 and maxY 12, bearingY is 12
    // and height 15.
    out.bearingY = maxY;
    out.width = std::max(0, maxX - minX);
    out.height = std::max(0, maxY - minY);
    return true;
}

bool SdlTtfRasterizer::RenderGlyph(engine::FontId id, int pixelSize, char32_t codePoint, engine::GlyphBitmap& out) {
    Font* font = Find(id);
    if (!font || pixelSize <= 0) return false;
    Face* face = FaceFor(*font, pixelSize, codePoint);
    if (!face) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    // Only the advance is filled in at first, so the later returns without covered pixels still
    // give the pen its step.
    out.metrics = {static_cast<float>(advance), 0, 0, 0, 0};
    out.alpha.clear();

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face->font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;  // blank glyph (a space): metrics only
    // A known 32-bit layout puts alpha in the top byte, which alphaAt's shift by 24 relies on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return true;

    // The surface spans the line from its top (ascent above the baseline); the pen
    // sits at x = max(0, -minX). Crop to the covered pixels.
    SDL_LockSurface(surface);
    const int w = surface->w, h = surface->h;
    // Inverted bounds stand for nothing covered: if no pixel has alpha, right stays -1 and the
    // crop is skipped.
    int left = w, right = -1, top = h, bottom = -1;
    auto alphaAt = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, since SDL may pad them beyond w * 4.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        return static_cast<uint8_t>(pixel >> 24);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left && bottom >= top) {
        const int penX = std::max(0, -minX);
        out.metrics.width = right - left + 1;
        out.metrics.height = bottom - top + 1;
        // With minX -2 the pen is at column 2, so ink starting at column 0 gets bearingX -2.
        out.metrics.bearingX = left - penX;
        // Converts a row counted down from the line top to a height above the baseline: ascent 30
        // and top 8 give 22.
        out.metrics.bearingY = TTF_FontAscent(face->font) - top;
        out.alpha.resize(static_cast<std::size_t>(out.metrics.width) * out.metrics.height);
        for (int y = 0; y < out.metrics.height; ++y) {
            for (int x = 0; x < out.metrics.width; ++x) {
                out.alpha[static_cast<std::size_t>(y) * out.metrics.width + x] = alphaAt(left + x, top + y);
            }
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace sk::platform
