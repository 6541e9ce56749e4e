/*
 * Checks the notification schedule that FileNotifications keeps in memory and in a JSON file, and
 * the way due entries reach the notifier program. Schedule and Cancel change the memory state,
 * Flush or the destructor brings it to disk, and Poll shows and removes what is due at the time it
 * is given. Several tests open a second object on the same file to see what was really stored. A
 * recorder script takes the notifier's place and keeps its arguments.
 */
#include "platform/FileNotifications.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

using testing::FilesStartingWith;
using testing::LogCapture;
using testing::RecorderScript;
using testing::TempDir;
using testing::WriteText;

// Gives a full hour in May 2024. The result of FromFields is dereferenced unchecked, so day and
// hour must be valid.
LocalDateTime At(int d, int h) { return *LocalDateTime::FromFields(2024, 5, d, h); }

// Everything but id, title and time is fixed, so two calls with the same arguments give equal
// notifications. The flush test relies on that.
Notification Make(int id, const std::string& title, const LocalDateTime& when) {
    return Notification{id, "vantu_1", title, "Come back and get your reward", "icon_0", "icon_1", when};
}

// Keeps the order of Scheduled(), so comparing ids also checks the sorting.
std::vector<int> Ids(const std::vector<Notification>& notifications) {
    std::vector<int> ids;
    for (const Notification& n : notifications) {
        ids.push_back(n.id);
    }
    return ids;
}

// Members are initialised in the order they are declared. Both file and notifier use dir, so dir
// has to stay first.
class FileNotificationsTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "notifications.json";
    RecorderScript notifier{dir, "notifier"};
};

TEST_F(FileNotificationsTest, SameIdReplacesAndCancelRemoves) {
    FileNotifications notifications(file, notifier.Program().string());
    notifications.Schedule(Make(100, "Reminder", At(2, 12)));
    notifications.Schedule(Make(102, "Free Wheel is Ready", At(1, 20)));
    notifications.Schedule(Make(101, "Daily Login Reward is Ready", At(2, 8)));
    // Added as 100, 102, 101, but due on the 1st at 20:00, the 2nd at 08:00 and the 2nd at 12:00,
    // hence 102, 101, 100.
    EXPECT_EQ(Ids(notifications.Scheduled()), (std::vector<int>{102, 101, 100})) << "ordered by fire time";

    // Using id 102 again moves it from first to last place; the list stays at three entries.
    notifications.Schedule(Make(102, "Free Wheel is Ready", At(3, 4)));
    const auto scheduled = notifications.Scheduled();
    EXPECT_EQ(Ids(scheduled), (std::vector<int>{101, 100, 102}));
    EXPECT_EQ(scheduled.back().fireTime, At(3, 4)) << "the earlier one is gone";

    notifications.Cancel(101);
    // Cancelling an unknown id leaves the other entries as they are.
    notifications.Cancel(555);
    EXPECT_EQ(Ids(notifications.Scheduled()), (std::vector<int>{100, 102}));
    notifications.CancelAll();
    EXPECT_TRUE(notifications.Scheduled().empty());
}

TEST_F(FileNotificationsTest, ScheduleAndChannelsSurviveReopen) {
    const NotificationChannel channel{"vantu_1", "Vantu Channel", "Generic notifications",
                                      NotificationImportance::Default};
    const Notification login = Make(101, "Daily Login Reward is Ready", At(2, 8));
    // The quotes need escaping in JSON and the last three bytes are one UTF-8 character; both must
    // come back unchanged.
    const Notification wheel = Make(102, "Free Wheel is \"Ready\" \xE2\x9C\x93", At(2, 9));
    {
        FileNotifications notifications(file, notifier.Program().string());
        notifications.RegisterChannel(channel.id, channel.name, channel.description, channel.importance);
        notifications.Schedule(Make(100, "Reminder", At(3, 1)));
        notifications.Schedule(login);
        notifications.Schedule(wheel);
        // Cancelled before the object closes, so 100 must not turn up after the reopen.
        notifications.Cancel(100);
    }
    FileNotifications notifications(file, notifier.Program().string());
    EXPECT_EQ(notifications.Channels(), std::vector<NotificationChannel>{channel});
    EXPECT_EQ(notifications.Scheduled(), (std::vector<Notification>{login, wheel}));
}

// Changes are written together by Flush (the end of a frame), and a schedule that ends up
// as it is on disk is not written again.
TEST_F(FileNotificationsTest, FlushWritesTheChangesOnceAndOnlyWhenTheyDiffer) {
    FileNotifications notifications(file, notifier.Program().string());
    notifications.CancelAll();
    notifications.RegisterChannel("vantu_1", "Vantu Channel", "Generic notifications", NotificationImportance::Default);
    notifications.Schedule(Make(100, "Reminder", At(2, 12)));
    // 101 isn't scheduled yet, so this has no effect on the entry added next. All the calls up to
    // Flush end in a single write.
    notifications.Cancel(101);
    notifications.Schedule(Make(101, "Daily Login Reward is Ready", At(2, 8)));
    EXPECT_FALSE(std::filesystem::exists(file)) << "written before the flush";
    notifications.Flush();
    EXPECT_EQ(notifications.FileWrites(), 1);
    notifications.Flush();
    EXPECT_EQ(notifications.FileWrites(), 1) << "nothing changed";

    // Back to the same schedule: a change in memory, the same file.
    notifications.Cancel(101);
    // The entry was removed and an equal one added. A mere "something was called" flag would cause
    // a second write here; the count stays at 1 only if the result is compared with what is
    // stored.
    notifications.Schedule(Make(101, "Daily Login Reward is Ready", At(2, 8)));
    notifications.Flush();
    EXPECT_EQ(notifications.FileWrites(), 1);
    // One hour later is a real difference, so the next Flush writes.
    notifications.Schedule(Make(101, "Daily Login Reward is Ready", At(2, 9)));
    notifications.Flush();
    EXPECT_EQ(notifications.FileWrites(), 2);
}

TEST_F(FileNotificationsTest, ClosingWritesWhatWasNotFlushed) {
    {
        FileNotifications notifications(file, notifier.Program().string());
        notifications.Schedule(Make(100, "Reminder", At(2, 12)));
        notifications.Schedule(Make(101, "Daily Login Reward is Ready", At(2, 8)));
        notifications.Flush();
        // The file holds 100 and 101 at this point. The cancel comes after the flush, so only the
        // destructor can bring it to disk.
        notifications.Cancel(100);
    }
    EXPECT_EQ(Ids(FileNotifications(file, notifier.Program().string()).Scheduled()), std::vector<int>{101});
}

TEST_F(FileNotificationsTest, PollShowsDueNotificationsOnceAndRemovesThem) {
    {
        FileNotifications notifications(file, notifier.Program().string());
        // The leading dash would make the title look like an option. The "--" argument expected
        // ahead of it marks the end of the options.
        notifications.Schedule(Make(101, "-Daily Login Reward is Ready", At(2, 8)));
        notifications.Schedule(Make(100, "Reminder", At(3, 8)));

        notifications.Poll(At(2, 7));
        EXPECT_FALSE(notifier.WasRun()) << "nothing due yet";

        // The poll time equals the fire time, which already counts as due.
        notifications.Poll(At(2, 8));
        EXPECT_EQ(notifier.WaitForArguments(),
                  (std::vector<std::string>{"--app-name=Spool Knit", "--", "-Daily Login Reward is Ready",
                                            "Come back and get your reward"}));
        EXPECT_EQ(Ids(notifications.Scheduled()), std::vector<int>{100});
        // Forgets the recorded run, so that WasRun below reports only a new start.
        notifier.Reset();
        notifications.Poll(At(2, 9));
        EXPECT_FALSE(notifier.WasRun()) << "shown once";
    }
    EXPECT_EQ(Ids(FileNotifications(file, notifier.Program().string()).Scheduled()), std::vector<int>{100})
        << "the shown one is gone from the file too";
}

TEST_F(FileNotificationsTest, MissingNotifierIsOnlyALogLine) {
    FileNotifications notifications(file, (dir / "no-such-notify-send").string());
    notifications.Schedule(Make(100, "Reminder", At(1, 1)));
    LogCapture log;
    notifications.Poll(At(1, 2));
    // The entry is removed although it couldn't be shown, so later polls don't try it again.
    EXPECT_TRUE(notifications.Scheduled().empty());
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find("not found"), std::string::npos);
}

TEST_F(FileNotificationsTest, BrokenScheduleFileIsMovedAside) {
    // The cases are an entry with missing fields, a fire time that is no time, a format number
    // given as text, and a top level that is no object. Each one rejects the whole file; nothing
    // is loaded from it in part.
    const char* contents[] = {
        "{\"format\": 1, \"channels\": [], \"scheduled\": [{\"id\": 100}]}",
        "{\"format\": 1, \"channels\": [], \"scheduled\": [{\"id\": 100, \"channelId\": \"c\", \"title\": \"t\", "
        "\"text\": \"x\", \"smallIcon\": \"i\", \"largeIcon\": \"j\", \"fireTime\": \"tomorrow\"}]}",
        "{\"format\": \"1\"}",
        "[]",
    };
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        // The prefix matches the schedule file and its moved copies. Without this cleanup, the
        // second round would find corrupt-1 already taken.
        for (const auto& old : FilesStartingWith(dir.Path(), "notifications.json")) {
            std::filesystem::remove(old);
        }
        WriteText(file, text);
        LogCapture log;
        FileNotifications notifications(file, notifier.Program().string());
        EXPECT_TRUE(notifications.Scheduled().empty());
        EXPECT_EQ(log.Problems().size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(dir / "notifications.json.corrupt-1"));
    }
}

} // namespace
} // namespace sk::platform
