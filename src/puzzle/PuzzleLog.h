#pragma once

#include "platform/Log.h"

#include <sstream>

namespace sk {

// Writes the puzzle's fixed debug lines (the parts joined without separators); builds the
// text only when debug lines are let through.
template <class... Parts>
void PuzzleDebugLog(const Parts&... parts) {
    if (platform::Log::MinLevel() > platform::LogLevel::Debug) return;
    std::ostringstream line;
    (line << ... << parts);
    platform::Log::Debug(line.str());
}

} // namespace sk
