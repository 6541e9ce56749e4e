/*
 * Checks that DesktopUrlOpener hands an accepted address unchanged to the opener program, refuses
 * unsuitable ones without starting it, and reports failure when the program is missing. A recorder
 * script takes the place of the real opener and keeps the arguments it was given.
 */
#include "platform/DesktopUrlOpener.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

using testing::LogCapture;
using testing::RecorderScript;
using testing::TempDir;

TEST(DesktopUrlOpenerTest, AddressReachesTheOpenerAsOneLiteralArgument) {
    TempDir dir;
    RecorderScript opener(dir, "opener");
    DesktopUrlOpener urls(opener.Program().string());
    const std::string pwned = (dir / "pwned").string();
    // ${IFS} takes the place of blanks, because an address with a space is refused. If a shell
    // expanded this text, touch would create the two files whose absence is checked below.
    const std::string url = "https://x/$(touch${IFS}" + pwned + ");touch${IFS}" + pwned + "2|`id`&'\"";
    ASSERT_TRUE(urls.Open(url));
    EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists(pwned));
    EXPECT_FALSE(std::filesystem::exists(pwned + "2"));
}

TEST(DesktopUrlOpenerTest, RefusedAddressesStartNothing) {
    TempDir dir;
    RecorderScript opener(dir, "opener");
    DesktopUrlOpener urls(opener.Program().string());
    // Other schemes, text that reads like an option, a space and a line break are covered. The log
    // capture is new for each address, so each refusal must add exactly one problem.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "-h", "https://x/a b", "https://x/\n"}) {
        LogCapture log;
        EXPECT_FALSE(urls.Open(url)) << url;
        EXPECT_EQ(log.Problems().size(), 1u) << url;
    }
    EXPECT_FALSE(opener.WasRun());
}

TEST(DesktopUrlOpenerTest, MissingOpenerReportsFailure) {
    TempDir dir;
    DesktopUrlOpener urls((dir / "no-xdg-open").string());
    LogCapture log;
    EXPECT_FALSE(urls.Open("https://spoolknit.example/privacy"));
    EXPECT_EQ(log.Problems().size(), 1u);
}

} // namespace
} // namespace sk::platform
