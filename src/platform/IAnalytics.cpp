/*
 * Builds analytics events through one factory per kind and renders an event as a single line of
 * text. Each factory starts from a default event and sets just the fields of its kind, so the
 * defaulted equality compares like with like.
 */
#include "platform/IAnalytics.h"

#include <cstdio>

namespace sk::platform {

AnalyticsEvent AnalyticsEvent::GameStarted(int level) {
    AnalyticsEvent event;
    event.type = AnalyticsEventType::GameStarted;
    event.name = "GameStarted";
    event.level = level;
    return event;
}

AnalyticsEvent AnalyticsEvent::GameFinished(bool completed, int score, int level) {
    AnalyticsEvent event;
    event.type = AnalyticsEventType::GameFinished;
    event.name = "GameFinished";
    event.completed = completed;
    event.score = score;
    event.level = level;
    return event;
}

AnalyticsEvent AnalyticsEvent::Design(const std::string& name, float value) {
    AnalyticsEvent event;
    event.type = AnalyticsEventType::Design;
    event.name = name;
    event.value = value;
    return event;
}

std::string AnalyticsEvent::ToString() const {
    // Holds only the values; the name is joined on as a std::string, so a long design name is not
    // cut off here.
    char values[96];
    switch (type) {
    case AnalyticsEventType::GameStarted: std::snprintf(values, sizeof values, " level=%d", level); break;
    case AnalyticsEventType::GameFinished:
        std::snprintf(values, sizeof values, " completed=%d score=%d level=%d", completed ? 1 : 0, score, level);
        break;
    // Nine significant digits keep different floats distinguishable, while 37 still prints as
    // "value=37".
    case AnalyticsEventType::Design: std::snprintf(values, sizeof values, " value=%.9g", static_cast<double>(value)); break;
    }
    return name + values;
}

} // namespace sk::platform
