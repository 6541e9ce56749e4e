#pragma once

#include "platform/INotifications.h"
#include "platform/NotificationSchedule.h"

namespace sk::platform {

// Notification double: keeps the schedule in memory; Poll moves due notifications
// to the shown list.
class RecordingNotifications : public INotifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override { _schedule.RegisterChannel(channel); }
    void Schedule(const Notification& notification) override { _schedule.Schedule(notification); }
    void Cancel(int id) override { _schedule.Cancel(id); }
    void CancelAll() override { _schedule.CancelAll(); }
    std::vector<Notification> Scheduled() const override { return _schedule.Pending(); }
    std::vector<NotificationChannel> Channels() const override { return _schedule.Channels(); }
    void Poll(const LocalDateTime& now) override;
    void Flush() override {}

    // Notifications shown so far by Poll, oldest first.
    const std::vector<Notification>& Shown() const { return _shown; }

    using INotifications::RegisterChannel;

private:
    NotificationSchedule _schedule;
    std::vector<Notification> _shown;
};

} // namespace sk::platform
