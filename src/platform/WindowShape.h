#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>

namespace sk::platform {

// The shape the game keeps in any window (data/config/window.json): its screen is the largest
// rect of `aspect` that fits the window, centred, with bars of `barColor` around it.
struct WindowShape {
    glm::vec2 aspect{1080.0f, 1920.0f};             // width : height of the game's screen
    glm::vec4 barColor{0.2f, 0.17f, 0.29f, 1.0f};   // RGBA 0..1 of the bars

    // The game's screen inside a window of `pixels`: x, y from the top-left, width, height,
    // all whole pixels. A window of the aspect (to a pixel) is filled whole.
    glm::ivec4 Fit(glm::ivec2 pixels) const;

    // Reads the file; a missing or broken file (or field) gives one log line and the defaults
    // above for what could not be read.
    static WindowShape Load(const std::filesystem::path& file);
};

} // namespace sk::platform
