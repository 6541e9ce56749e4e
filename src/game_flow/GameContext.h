#pragma once

#include "platform/PlatformServices.h"

#include <cstdint>

namespace sk::engine {
class GlyphAtlas;
class SpriteAtlas;
} // namespace sk::engine

namespace sk {

struct AuthoredData;
class PlayerPrefKeys;
class LevelSaveData;
struct GameAudio;

// What the game scene needs from its owner (the app or a test): the device services, the
// authored tables and the preference accessors. The owner keeps it alive as long as the
// scene; components that need services get it at construction from the scene builder.
struct GameContext {
    platform::PlatformServices services;
    AuthoredData& data;
    PlayerPrefKeys& prefs;
    LevelSaveData& levelSave;
    // The mixer and clips the game's sound objects play through; null runs the game silent
    // (no audio objects are built).
    GameAudio* audio = nullptr;

    // Frame rate the game asks the platform for (set by GameManager when it is created; 0
    // until then). The app's frame pacing reads it.
    int targetFrameRate = 0;

    // The UI's baked sprites, glyph cache and game font; null and 0 when the owner has none
    // (headless tests): images then draw flat colours and texts stay blank.
    const engine::SpriteAtlas* sprites = nullptr;
    engine::GlyphAtlas* glyphs = nullptr;
    std::uint32_t font = 0;
};

} // namespace sk
