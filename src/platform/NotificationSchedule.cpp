/*
 * Keeps channels unique by id and pending notifications both unique by id and sorted by fire time,
 * then id. Schedule maintains that order on insertion, and TakeDue relies on it to cut the due
 * ones off the front.
 */
#include "platform/NotificationSchedule.h"

#include <algorithm>
#include <tuple>

namespace sk::platform {

void NotificationSchedule::RegisterChannel(const NotificationChannel& channel) {
    const auto found = std::find_if(_channels.begin(), _channels.end(),
                                    [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (found != _channels.end()) {
        *found = channel;
    } else {
        _channels.push_back(channel);
    }
}

void NotificationSchedule::Schedule(const Notification& notification) {
    // Removing the old entry first lets a rescheduled id move to its new place.
    Cancel(notification.id);
    // Finds the first entry that sorts after the new one: with ids 2 and 7 at 9:00, id 5 at 9:00
    // goes between them.
    const auto later = std::find_if(_pending.begin(), _pending.end(), [&](const Notification& n) {
        return std::tie(n.fireTime, n.id) > std::tie(notification.fireTime, notification.id);
    });
    _pending.insert(later, notification);
}

bool NotificationSchedule::Cancel(int id) {
    return std::erase_if(_pending, [id](const Notification& n) { return n.id == id; }) > 0;
}

bool NotificationSchedule::CancelAll() {
    const bool any = !_pending.empty();
    _pending.clear();
    return any;
}

std::vector<Notification> NotificationSchedule::TakeDue(const LocalDateTime& now) {
    const auto firstLater =
        std::find_if(_pending.begin(), _pending.end(), [&](const Notification& n) { return n.fireTime > now; });
    std::vector<Notification> due(_pending.begin(), firstLater);
    _pending.erase(_pending.begin(), firstLater);
    return due;
}

} // namespace sk::platform
