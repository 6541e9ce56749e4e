/*
 * Checks that SdlPaths::UserDirectory creates and returns the folder it is given, parents
 * included, and otherwise falls back to a preference folder under XDG_DATA_HOME.
 */
#include "platform/sdl/SdlPaths.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sk::platform {
namespace {

TEST(SdlPathsTest, UserDirFromArgumentsIsCreated) {
    testing::TempDir dir;
    const auto userDir = SdlPaths::UserDirectory(dir / "a" / "b");
    ASSERT_TRUE(userDir);
    EXPECT_TRUE(std::filesystem::is_directory(*userDir));
    EXPECT_TRUE(std::filesystem::equivalent(*userDir, dir / "a" / "b"));
}

TEST(SdlPathsTest, WithoutArgumentsUsesTheGamesPreferenceFolder) {
    testing::TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. The variable is restored
    // before the first ASSERT, which would return early and leave it changed.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    const auto userDir = SdlPaths::UserDirectory(std::nullopt);
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ASSERT_TRUE(userDir);
    EXPECT_TRUE(std::filesystem::equivalent(*userDir, dir / "SpoolKnit" / "SpoolKnit"));
}

} // namespace
} // namespace sk::platform
