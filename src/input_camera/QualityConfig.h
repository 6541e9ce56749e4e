#pragma once

#include "engine/render/FrameSubmission.h"
#include "util/DataError.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Authored settings of the three graphics levels (data/config/quality.json).
struct QualityConfig {
    // What one level sets.
    struct Level {
        engine::ShadowMode shadows = engine::ShadowMode::Hard;  // the main light's shadows
        float farClipPlane = 150.0f;                             // the game camera's far plane
        int qualityPreset = 2;                                   // index into presets
        int solverIterations = 6;
        float contactOffset = 0.01f;
    };
    // A quality preset of the renderer.
    struct Preset {
        int msaaSamples = 4;       // anti-aliasing samples (0 = off)
        int shadowMapSize = 2048;  // texels per side
    };

    // Low, Mid and High, by GraphicQuality value.
    std::array<Level, 3> levels{{
        {engine::ShadowMode::Off, 100.0f, 1, 3, 0.05f},
        {engine::ShadowMode::Hard, 150.0f, 2, 6, 0.01f},
        {engine::ShadowMode::Soft, 200.0f, 3, 6, 0.01f},
    }};
    // Presets by index; every level's qualityPreset names one.
    std::vector<Preset> presets{{0, 1024}, {0, 1024}, {4, 2048}, {8, 4096}};

    // Reads and validates a quality file (the three levels, every preset index in range,
    // positive distances, sample counts 0..16, shadow maps 256..8192).
    static DataResult<QualityConfig> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<QualityConfig> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
