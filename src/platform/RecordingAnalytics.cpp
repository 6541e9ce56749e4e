/*
 * Converts each call into an AnalyticsEvent and appends it to one shared list, so the order
 * between different kinds of event is kept too.
 */
#include "platform/RecordingAnalytics.h"

namespace sk::platform {

void RecordingAnalytics::GameStarted(int level) { _events.push_back(AnalyticsEvent::GameStarted(level)); }

void RecordingAnalytics::GameFinished(bool completed, int score, int level) {
    _events.push_back(AnalyticsEvent::GameFinished(completed, score, level));
}

void RecordingAnalytics::DesignEvent(const std::string& name, float value) {
    _events.push_back(AnalyticsEvent::Design(name, value));
}

} // namespace sk::platform
