/*
 * Computes the centred screen rectangle for a window and loads the shape settings from JSON.
 */
#include "platform/WindowShape.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sk::platform {

// Works out the width that suits the full height and the height that suits the full width, then
// uses the one that fits. With aspect 1080:1920, a 1920 x 1080 window gives width 608 at x 656,
// and a 1080 x 2400 window gives height 1920 at y 240.
glm::ivec4 WindowShape::Fit(glm::ivec2 pixels) const {
    // At least one pixel each way, so an empty window still yields a usable rectangle.
    const int w = std::max(pixels.x, 1), h = std::max(pixels.y, 1);
    const float ratio = aspect.x / aspect.y;
    const int fitWidth = static_cast<int>(std::lround(static_cast<float>(h) * ratio));
    const int fitHeight = static_cast<int>(std::lround(static_cast<float>(w) / ratio));
    // Within a pixel of the shape the window is filled: no one-pixel bars.
    if (std::abs(fitWidth - w) <= 1 || std::abs(fitHeight - h) <= 1) return {0, 0, w, h};
    if (fitWidth < w) return {(w - fitWidth) / 2, 0, std::max(fitWidth, 1), h};
    const int height = std::clamp(fitHeight, 1, h);
    return {0, (h - height) / 2, w, height};
}

WindowShape WindowShape::Load(const std::filesystem::path& file) {
    WindowShape shape;
    const AtomicFile::ReadResult read = AtomicFile::Read(file);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        Log::Warning("window config " + file.string() + " not found; using defaults");
        return shape;
    }
    // The false argument makes a syntax error return a discarded value instead of throwing.
    const nlohmann::json document = nlohmann::json::parse(read.contents, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("window config " + file.string() + " is not a JSON object; using defaults");
        return shape;
    }
    // Checks every entry before writing the first, so a bad array never leaves half of it in the
    // shape. out must point at count consecutive floats.
    const auto numbers = [&](const char* key, std::size_t count, double low, double high, float* out) {
        const auto found = document.find(key);
        if (found == document.end()) return;
        bool ok = found->is_array() && found->size() == count;
        for (std::size_t i = 0; ok && i < count; ++i)
            ok = (*found)[i].is_number() && (*found)[i].get<double>() >= low && (*found)[i].get<double>() <= high;
        if (!ok) {
            Log::Warning("window config " + file.string() + ": bad '" + key + "'; using the default");
            return;
        }
        for (std::size_t i = 0; i < count; ++i) out[i] = (*found)[i].get<float>();
    };
    // The lower limit of 1 keeps zero out of the divisions in Fit.
    numbers("aspect", 2, 1.0, 100000.0, &shape.aspect.x);
    numbers("barColor", 4, 0.0, 1.0, &shape.barColor.x);
    return shape;
}

} // namespace sk::platform
