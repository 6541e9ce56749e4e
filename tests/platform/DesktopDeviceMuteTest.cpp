/*
 * Checks a mute switch made from a file: the device counts as muted while the toggle file exists.
 * Its presence is read at construction and on Poll, and the callback runs only when a poll finds a
 * change. A forced mute overrides the file.
 */
#include "platform/DesktopDeviceMute.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(DesktopDeviceMuteTest, ToggleFileMutesAndPollReportsEachChangeOnce) {
    testing::TempDir dir;
    const std::filesystem::path toggle = dir / "muted";
    DesktopDeviceMute mute(false, toggle);
    std::vector<bool> changes;
    mute.SetChangedCallback([&](bool muted) { changes.push_back(muted); });
    EXPECT_FALSE(mute.IsMuted());

    // The file is empty: its presence counts, not its content.
    testing::WriteText(toggle, "");
    EXPECT_FALSE(mute.IsMuted()) << "read on Poll";
    mute.Poll();
    // Nothing has changed since the first poll, so this one must not report again.
    mute.Poll();
    EXPECT_TRUE(mute.IsMuted());
    std::filesystem::remove(toggle);
    mute.Poll();
    EXPECT_FALSE(mute.IsMuted());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    testing::WriteText(toggle, "");
    EXPECT_TRUE(DesktopDeviceMute(false, toggle).IsMuted()) << "a toggle present at start";
}

TEST(DesktopDeviceMuteTest, ForcedMuteStaysOn) {
    testing::TempDir dir;
    DesktopDeviceMute mute(true, dir / "muted");
    int changes = 0;
    mute.SetChangedCallback([&](bool) { ++changes; });
    EXPECT_TRUE(mute.IsMuted());
    testing::WriteText(dir / "muted", "");
    std::filesystem::remove(dir / "muted");
    mute.Poll();
    EXPECT_TRUE(mute.IsMuted());
    EXPECT_EQ(changes, 0);
}

TEST(DesktopDeviceMuteTest, EnvironmentMutesOnlyWithOne) {
    // Only the exact text 1 mutes; other values, and an unset variable, do not.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"", false}, {"yes", false}};
    for (const auto& [value, muted] : cases) {
        ::setenv("SPOOLKNIT_MUTED", value, 1);
        EXPECT_EQ(DesktopDeviceMute::MutedByEnvironment(), muted) << value;
    }
    ::unsetenv("SPOOLKNIT_MUTED");
    EXPECT_FALSE(DesktopDeviceMute::MutedByEnvironment());
}

} // namespace
} // namespace sk::platform
