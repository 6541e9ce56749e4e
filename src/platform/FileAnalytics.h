#pragma once

#include "platform/IAnalytics.h"

#include <filesystem>

namespace sk::platform {

class IClock;

// Desktop analytics: appends one JSON line per event to a file ("analytics.jsonl"
// in the user directory) with the event's name, values and local time.
class FileAnalytics : public IAnalytics {
public:
    // file: the log to append to; clock: the local time stamped on each line.
    FileAnalytics(std::filesystem::path file, const IClock& clock);

    void GameStarted(int level) override;
    void GameFinished(bool completed, int score, int level) override;
    void DesignEvent(const std::string& name, float value) override;

    const std::filesystem::path& Path() const { return _file; }

private:
    void Append(const AnalyticsEvent& event);

    std::filesystem::path _file;
    const IClock& _clock;
    bool _failing = false;
};

} // namespace sk::platform
