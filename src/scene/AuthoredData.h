#pragma once

#include "audio/AudioConfig.h"
#include "economy/EconomyData.h"
#include "game_flow/GameSettings.h"
#include "game_flow/SceneConfig.h"
#include "input_camera/QualityConfig.h"
#include "leaderboard/LeaderboardConfig.h"
#include "levels/LevelCatalog.h"
#include "puzzle/KnitConfig.h"
#include "puzzle/Palette.h"
#include "puzzle/PuzzleConfig.h"
#include "puzzle/PuzzleLook.h"
#include "puzzle/TutorialConfig.h"
#include "retention/RetentionData.h"
#include "screens/ScreenData.h"
#include "util/DataError.h"
#include "util/SpriteAnimation.h"

#include <filesystem>

namespace sk {

// Every authored table the game needs before it starts. Loading is all or nothing: on the
// first problem the game gets the error and refuses to start; player data is not touched.
struct AuthoredData {
    // Feature switches of this build (config/settings.json).
    GameSettings gameSettings;
    // Yarn palette (config/palette.json).
    Palette palette;
    // Level records in play order (levels/levels.json and the files it lists).
    LevelCatalog levels;
    // Authored values of the game scene's objects (config/scene.json).
    SceneConfig scene;
    // Currencies, counters, reward multiplier, upgrades and bottom bar (economy/*.json).
    EconomyData economy;
    // Screen tuning and layouts (config/screens.json, ui/*.json).
    ScreenData screens;
    // Tuning of the yarn puzzle (config/puzzle.json).
    PuzzleConfig puzzle;
    // Knit grid, panel, stitch, thread and camera glide tuning (config/knit.json).
    KnitConfig knit;
    // The puzzle's meshes, materials and layout: where the knitting spot, the knit grid and
    // the sewing chest sit (config/look.json).
    PuzzleLook look;
    // Look and places of the tutorial guidance (config/tutorial.json).
    TutorialConfig tutorial;
    // Sound table, knitting loops and music (config/audio.json).
    AudioConfig audio;
    // Daily missions, login calendar, wheel, reminder, rating prompt (retention/*.json).
    RetentionData retention;
    // The graphics levels and renderer presets (config/quality.json).
    QualityConfig quality;
    // Frame-by-frame animations by set (config/sprite_animations.json).
    SpriteAnimationSets spriteAnimations;
    // Rivals, ranks, leagues and the profile (leaderboard/*.json, their ui/ layouts).
    LeaderboardConfig leaderboard;

    // Loads every table from dataFolder (the folder holding config/ and levels/).
    static DataResult<AuthoredData> Load(const std::filesystem::path& dataFolder);
};

} // namespace sk
