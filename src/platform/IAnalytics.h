#pragma once

#include <string>

namespace sk::platform {

// Kind of an analytics event.
enum class AnalyticsEventType { GameStarted, GameFinished, Design };

// One analytics event as sent: the kind, its name and its values. Fields that do
// not belong to the kind stay at their defaults.
struct AnalyticsEvent {
    AnalyticsEventType type = AnalyticsEventType::Design;
    std::string name;       // "GameStarted", "GameFinished" or the design event's name
    int level = 0;          // GameStarted, GameFinished
    bool completed = false; // GameFinished
    int score = 0;          // GameFinished
    float value = 0.0f;     // Design

    // The events of the game's three calls (see IAnalytics).
    static AnalyticsEvent GameStarted(int level);
    static AnalyticsEvent GameFinished(bool completed, int score, int level);
    static AnalyticsEvent Design(const std::string& name, float value);

    // One readable line, e.g. "GameFinished completed=1 score=0 level=7".
    std::string ToString() const;
    bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics service: the game's three calls.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // A level has started (the stored level number).
    virtual void GameStarted(int level) = 0;
    // A level has ended, won (completed) or lost, with a score and the level number.
    virtual void GameFinished(bool completed, int score, int level) = 0;
    // A named design event with a numeric value (e.g. "Level:8:Time", 37).
    virtual void DesignEvent(const std::string& name, float value) = 0;
};

} // namespace sk::platform
