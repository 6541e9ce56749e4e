#pragma once

#include "platform/LocalDateTime.h"

#include <string>
#include <vector>

namespace sk::platform {

// Importance of a notification channel, on the service's scale.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

// A channel that notifications are posted on.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;

    bool operator==(const NotificationChannel&) const = default;
};

// One scheduled local notification; its id is explicit, so scheduling the same id
// again replaces the earlier one.
struct Notification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime; // device local time

    bool operator==(const Notification&) const = default;
};

// The device's local notifications.
class INotifications {
public:
    virtual ~INotifications() = default;

    // Registers (or updates) the channel with the given id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification, replacing any scheduled one with the same id.
    virtual void Schedule(const Notification& notification) = 0;
    // Cancels the notification with the given id, if scheduled.
    virtual void Cancel(int id) = 0;
    // Cancels every scheduled notification of the game.
    virtual void CancelAll() = 0;
    // The scheduled notifications, ordered by fire time (then id).
    virtual std::vector<Notification> Scheduled() const = 0;
    // The registered channels.
    virtual std::vector<NotificationChannel> Channels() const = 0;
    // Shows the notifications that are due at `now` and removes them from the
    // schedule; called by the app once per frame while the game runs.
    virtual void Poll(const LocalDateTime& now) = 0;
    // Stores the schedule if it changed since the last call; called by the app at the end
    // of each frame and once before exit, so the changes of one frame are written together.
    virtual void Flush() = 0;

    // Shorthand for RegisterChannel with separate fields.
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                         NotificationImportance importance) {
        RegisterChannel(NotificationChannel{id, name, description, importance});
    }
};

} // namespace sk::platform
