#include "platform/IAnalytics.h"

#include <cstdio>

namespace sk::platform {

std::string AnalyticsEvent::ToString() const {
    char values[96];
    switch (type) {
    case AnalyticsEventType::GameStarted: std::snprintf(values, sizeof values, " level=%d", level); break;
    case AnalyticsEventType::GameFinished:
        std::snprintf(values, sizeof values, " completed=%d score=%d level=%d", completed ? 1 : 0, score, level);
        break;
    case AnalyticsEventType::Design: std::snprintf(values, sizeof values, " value=%.9g", static_cast<double>(value)); break;
    }
    return name + values;
}

} // namespace sk::platform
