#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace sk::platform {

// Outcome of loading a clip: the clip, or null and a one-line reason.
struct ClipResult {
    AudioClipPtr clip;
    std::string error;

    // Whether a clip was produced.
    bool Ok() const { return clip != nullptr; }

    // A failed result with the given reason.
    static ClipResult Fail(std::string reason) { return {nullptr, std::move(reason)}; }
};

} // namespace sk::platform
