/*
 * Schedules local notifications on one channel, using the notification type's number as the id.
 * Awake subscribes to the wheel and login announcements, clears what was pending and sets the
 * general reminder; later announcements go through ScheduleIn, which replaces the pending notice
 * of that type. Both routes end in Send, which fills in the platform's structure.
 */
#include "retention/NotificationManager.h"

#include "game_flow/GameEvents.h"
#include "platform/IClock.h"
#include "platform/INotifications.h"

#include <cmath>

namespace sk {

NotificationManager::NotificationManager(platform::INotifications& notifications, const platform::IClock& clock)
    : _notifications(notifications), _clock(clock) {}

void NotificationManager::Send(const std::string& title, const std::string& text,
                               const platform::LocalDateTime& fireTime, NotificationType notificationType) {
    platform::Notification notification;
    notification.id = static_cast<int>(notificationType);
    notification.channelId = _channelId;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = SmallIcon;
    notification.largeIcon = LargeIcon;
    notification.fireTime = fireTime;
    _notifications.Schedule(notification);
}

void NotificationManager::SendAndroidNotification(const std::string& title, const std::string& text, int delayHours,
                                                  NotificationType notificationType) {
    // Widened to 64 bits before multiplying, so a large hour count cannot overflow an int.
    Send(title, text, _clock.Now().AddSeconds(static_cast<std::int64_t>(delayHours) * 3600), notificationType);
}

// Converts a wait given in parts into a fire time: 23 h, 59 min and 30 s become 86370 s from now.
// The total is rounded to the nearest second rather than cut, and the old notice of this type is
// cancelled before the new one is scheduled.
void NotificationManager::ScheduleIn(float h, float m, float s, const char* title, NotificationType type) {
    // Seconds, then minutes, then hours, each as a real number; the clock keeps whole seconds.
    const double seconds = static_cast<double>(s) + static_cast<double>(m) * 60.0 + static_cast<double>(h) * 3600.0;
    const platform::LocalDateTime fireTime = _clock.Now().AddSeconds(static_cast<std::int64_t>(std::llround(seconds)));
    _notifications.Cancel(static_cast<int>(type));
    Send(title, ComeBackText, fireTime, type);
}

void NotificationManager::Awake() {
    // Switched off for this build: nothing runs.
    if (!gameObject().ActiveSelf()) return;
    Connect<events::FreeSpinReadyWhen>([this](const events::FreeSpinReadyWhen& e) {
        ScheduleIn(e.freeSpinTime.hours, e.freeSpinTime.minutes, e.freeSpinTime.seconds, FreeWheelTitle,
                   NotificationType::FreeWheel);
    });
    Connect<events::LoginRewardWhen>([this](const events::LoginRewardWhen& e) {
        ScheduleIn(e.freeSpinTime.hours, e.freeSpinTime.minutes, e.freeSpinTime.seconds, LoginTitle,
                   NotificationType::Login);
    });
    // Clearing has to precede the reminder, which it would otherwise wipe out, and the channel is
    // registered before a notification names it.
    _notifications.CancelAll();
    _notifications.RegisterChannel(_channelId, ChannelName, ChannelDescription, platform::NotificationImportance::Default);
    SendAndroidNotification(notificationTitle, notificationText, hours, NotificationType::Default);
}

} // namespace sk
