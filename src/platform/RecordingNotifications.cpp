/*
 * Appends the notifications due at each poll to the shown list, keeping their order.
 */
#include "platform/RecordingNotifications.h"

namespace sk::platform {

void RecordingNotifications::Poll(const LocalDateTime& now) {
    for (Notification& notification : _schedule.TakeDue(now)) {
        _shown.push_back(std::move(notification));
    }
}

} // namespace sk::platform
