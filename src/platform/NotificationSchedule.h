#pragma once

#include "platform/INotifications.h"

#include <vector>

namespace sk::platform {

// The channels and pending notifications of the game, with the replace-by-id and
// due-time rules shared by every notification service.
class NotificationSchedule {
public:
    // Adds the channel, or replaces the one with the same id.
    void RegisterChannel(const NotificationChannel& channel);
    // Adds the notification, replacing any with the same id.
    void Schedule(const Notification& notification);
    // Removes the notification with the given id; returns whether there was one.
    bool Cancel(int id);
    // Removes every pending notification; returns whether there was any.
    bool CancelAll();
    // Removes and returns the notifications due at now (fire time not after it),
    // earliest first.
    std::vector<Notification> TakeDue(const LocalDateTime& now);

    // Pending notifications ordered by fire time, then id.
    const std::vector<Notification>& Pending() const { return _pending; }
    const std::vector<NotificationChannel>& Channels() const { return _channels; }

private:
    std::vector<NotificationChannel> _channels;
    std::vector<Notification> _pending;
};

} // namespace sk::platform
