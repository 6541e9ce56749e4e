#pragma once

#include "platform/IAnalytics.h"

#include <vector>

namespace sk::platform {

// Analytics double: keeps every event in order.
class RecordingAnalytics : public IAnalytics {
public:
    void GameStarted(int level) override;
    void GameFinished(bool completed, int score, int level) override;
    void DesignEvent(const std::string& name, float value) override;

    // The events so far, oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    // Forgets the events so far.
    void Clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
};

} // namespace sk::platform
