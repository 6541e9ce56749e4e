#include "platform/RecordingAnalytics.h"

namespace sk::platform {

void RecordingAnalytics::GameStarted(int level) {
    AnalyticsEvent event;
    event.type = AnalyticsEventType::GameStarted;
    event.name = "GameStarted";
    event.level = level;
    _events.push_back(std::move(event));
}

void RecordingAnalytics::GameFinished(bool completed, int score, int level) {
    AnalyticsEvent event;
    event.type = AnalyticsEventType::GameFinished;
    event.name = "GameFinished";
    event.completed = completed;
    event.score = score;
    event.level = level;
    _events.push_back(std::move(event));
}

void RecordingAnalytics::DesignEvent(const std::string& name, float value) {
    AnalyticsEvent event;
    event.type = AnalyticsEventType::Design;
    event.name = name;
    event.value = value;
    _events.push_back(std::move(event));
}

} // namespace sk::platform
