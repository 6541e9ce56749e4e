#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace sk::platform {
class IClock;
class INotifications;
struct LocalDateTime;
}

namespace sk {

// Schedules the local notifications that bring the player back: a reminder some hours after
// each start, and one each for the next free wheel spin and the next login reward. Each
// kind has its own id, so a new one replaces the earlier one of its kind.
class NotificationManager : public engine::Component {
public:
    enum class NotificationType : std::int32_t { Default = 100, Login = 101, FreeWheel = 102 };

    static constexpr const char* ChannelName = "Vantu Channel";
    static constexpr const char* ChannelDescription = "Generic notifications";
    static constexpr const char* SmallIcon = "icon_0";
    static constexpr const char* LargeIcon = "icon_1";
    static constexpr const char* FreeWheelTitle = "Free Wheel is Ready";
    static constexpr const char* LoginTitle = "Daily Login Reward is Ready";
    static constexpr const char* ComeBackText = "Come back and get your reward";

    // notifications and clock must outlive the manager.
    NotificationManager(platform::INotifications& notifications, const platform::IClock& clock);

    // Authored: the reminder's title, text and delay.
    std::string notificationTitle;
    std::string notificationText;
    std::int32_t hours = 24;

    // Schedules one notification `hours` from now with the kind's id on the channel.
    void SendAndroidNotification(const std::string& title, const std::string& text, int hours,
                                 NotificationType notificationType);

    // Lifecycle: Awake listens for the wheel's and the login rewards' announcements, clears
    // every earlier notification, registers the channel and schedules the reminder.
    void Awake() override;

private:
    void Send(const std::string& title, const std::string& text, const platform::LocalDateTime& fireTime,
              NotificationType notificationType);
    void ScheduleIn(float hours, float minutes, float seconds, const char* title, NotificationType type);

    platform::INotifications& _notifications;
    const platform::IClock& _clock;
    std::string _channelId = "vantu_1";
};

} // namespace sk
