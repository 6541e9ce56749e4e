/*
 * Builds the complete desktop service set on a temporary directory and checks how its parts work
 * together. Options prepares the settings, MakeDesktopServices turns them into an owned object or
 * null, and Services() hands out the interfaces that the tests drive. EndFrame is the common point
 * after which files, notifier arguments and mute changes are examined. Those interfaces are used
 * only while the owning DesktopServices object is alive.
 */
#include "platform/DesktopServices.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

// Both helper programs point at paths that the tests don't create, so a test that leaves them
// alone starts no real opener or notifier. The fixed language makes translated text predictable:
// "You" comes back as "Du".
DesktopServicesOptions Options(const std::filesystem::path& userDir, const testing::TempDir& dir) {
    DesktopServicesOptions options;
    options.userDir = userDir;
    options.dataDir = testing::DataDir();
    options.language = "de";
    options.urlOpenerProgram = (dir / "no-opener").string();
    options.notifierProgram = (dir / "no-notifier").string();
    options.forceMuted = false;
    return options;
}

TEST(DesktopServicesTest, EverythingIsStoredInTheUserDirectory) {
    testing::TempDir dir;
    const std::filesystem::path userDir = dir / "nested" / "user";
    {
        std::unique_ptr<DesktopServices> desktop = MakeDesktopServices(Options(userDir, dir));
        ASSERT_TRUE(desktop);
        EXPECT_TRUE(std::filesystem::is_directory(userDir)) << "created when missing";
        const PlatformServices services = desktop->Services();
        services.preferences->SetInt("Level", 4);
        services.saveFile->Save("UpgradesupgradeSaveDataItems", std::vector<std::int64_t>{1, 2});
        services.analytics->GameStarted(4);
        services.notifications->Schedule(
            Notification{100, "vantu_1", "Reminder", "Text", "icon_0", "icon_1", services.clock->Now().AddDays(1)});
        EXPECT_EQ(services.localization->GetText("You", "You"), "Du");
        EXPECT_EQ(services.config->privacyPolicyUrl, "https://spoolknit.example/privacy");
        // The files are looked for while desktop still exists, so they can't be the result of a
        // write at destruction.
        services.EndFrame();
        for (const char* name : {"preferences.json", "save.json", "analytics.jsonl", "notifications.json"}) {
            EXPECT_TRUE(std::filesystem::exists(userDir / name)) << name;
        }
    }
    // The first instance is gone by now, so these values come from disk. The notification is due a
    // day later and must still be waiting.
    std::unique_ptr<DesktopServices> again = MakeDesktopServices(Options(userDir, dir));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->preferences.GetInt("Level"), 4);
    EXPECT_EQ(again->saveFile.LoadIntList("UpgradesupgradeSaveDataItems").Value(), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(again->notifications.Scheduled().size(), 1u);
}

TEST(DesktopServicesTest, UnusableUserDirectoryGivesNoServices) {
    testing::TempDir dir;
    testing::WriteText(dir / "file", "");
    testing::LogCapture log;
    // A regular file can neither serve as the directory nor contain one. Each attempt returns null
    // and adds one problem to the log, two in total.
    EXPECT_EQ(MakeDesktopServices(Options(dir / "file", dir)), nullptr);
    EXPECT_EQ(MakeDesktopServices(Options(dir / "file" / "below", dir)), nullptr);
    EXPECT_EQ(log.Problems().size(), 2u);
}

TEST(DesktopServicesTest, EndFrameShowsDueNotificationsAndTogglesMute) {
    testing::TempDir dir;
    testing::RecorderScript notifier(dir, "notifier");
    DesktopServicesOptions options = Options(dir / "user", dir);
    options.notifierProgram = notifier.Program().string();
    std::unique_ptr<DesktopServices> desktop = MakeDesktopServices(std::move(options));
    ASSERT_TRUE(desktop);
    const PlatformServices services = desktop->Services();
    bool muted = false;
    services.deviceMute->SetChangedCallback([&](bool value) { muted = value; });
    // A fire time five seconds in the past makes the notification due at the first EndFrame.
    services.notifications->Schedule(
        Notification{101, "vantu_1", "Daily Login Reward is Ready", "Come back and get your reward", "icon_0",
                     "icon_1", services.clock->Now().AddSeconds(-5)});
    // An empty file with this name in the user directory is enough to switch mute on; forceMuted
    // stays false, so the change can't come from the options.
    testing::WriteText(dir / "user" / "muted", "");
    services.EndFrame();
    EXPECT_TRUE(muted);
    EXPECT_TRUE(services.notifications->Scheduled().empty());
    const std::vector<std::string> arguments = notifier.WaitForArguments();
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(arguments[2], "Daily Login Reward is Ready");
}

} // namespace
} // namespace sk::platform
