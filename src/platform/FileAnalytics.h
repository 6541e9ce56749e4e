#pragma once

#include "platform/IAnalytics.h"

#include <cstdint>
#include <filesystem>

namespace sk::platform {

class IClock;

// Desktop analytics: appends one JSON line per event to a file ("analytics.jsonl"
// in the user directory) with the event's name, values and local time. Before a line
// would take the file past maxBytes, the file becomes "<file>.1" (replacing the one
// before) and a new one starts, so the log keeps at most about twice maxBytes.
class FileAnalytics : public IAnalytics {
public:
    // file: the log to append to; clock: the local time stamped on each line; maxBytes: the
    // size the file is rotated at.
    FileAnalytics(std::filesystem::path file, const IClock& clock, std::uint64_t maxBytes);

    void GameStarted(int level) override;
    void GameFinished(bool completed, int score, int level) override;
    void DesignEvent(const std::string& name, float value) override;

    const std::filesystem::path& Path() const { return _file; }

private:
    void Append(const AnalyticsEvent& event);

    std::filesystem::path _file;
    const IClock& _clock;
    std::uint64_t _maxBytes;
    bool _failing = false;
};

} // namespace sk::platform
