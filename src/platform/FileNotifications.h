#pragma once

#include "platform/INotifications.h"
#include "platform/NotificationSchedule.h"
#include "platform/StoreFile.h"

#include <filesystem>
#include <string>

namespace sk::platform {

// Desktop notifications: the schedule is kept in a file ("notifications.json" in
// the user directory, written atomically by Flush when it changed, and by the
// destructor); while the game runs, Poll shows due notifications with the desktop's
// notifier program ("notify-send" unless given another), started without a shell.
// Without a notifier a due notification is only logged.
class FileNotifications : public INotifications {
public:
    FileNotifications(std::filesystem::path file, std::string notifierProgram = "notify-send");
    ~FileNotifications() override;
    FileNotifications(const FileNotifications&) = delete;
    FileNotifications& operator=(const FileNotifications&) = delete;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const Notification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<Notification> Scheduled() const override { return _schedule.Pending(); }
    std::vector<NotificationChannel> Channels() const override { return _schedule.Channels(); }
    void Poll(const LocalDateTime& now) override;
    void Flush() override;

    // How many times the file has been written since it was opened.
    int FileWrites() const { return _file.Writes(); }

    using INotifications::RegisterChannel;

private:
    void Read();
    bool Write();

    StoreFile _file;
    std::string _program;
    NotificationSchedule _schedule;
    bool _dirty = false;
};

} // namespace sk::platform
