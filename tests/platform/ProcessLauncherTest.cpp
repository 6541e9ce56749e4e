/*
 * Checks that launched programs receive their arguments unchanged, that a failed start returns
 * false with one logged problem, and that bare names are found through PATH. The programs are
 * small files in a temporary folder; RecorderScript stands for one that reports the arguments it
 * got.
 */
#include "platform/ProcessLauncher.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace sk::platform {
namespace {

using testing::LogCapture;
using testing::RecorderScript;
using testing::TempDir;
using testing::WriteText;

TEST(ProcessLauncherTest, ArgumentsArriveExactlyAsGiven) {
    TempDir dir;
    RecorderScript program(dir);
    const std::string pwned = (dir / "pwned").string();
    // If a shell read these, a touch command would create the pwned file, which the last check
    // looks for. The empty argument must also survive as an argument of its own.
    const std::vector<std::string> arguments = {"https://x/$(touch " + pwned + ")",
                                                "two words",
                                                "line\nbreak",
                                                "; touch " + pwned + " #",
                                                "'\"`*?~",
                                                "",
                                                "-h"};
    ASSERT_TRUE(ProcessLauncher::Launch(program.Program().string(), arguments));
    EXPECT_EQ(program.WaitForArguments(), arguments);
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

TEST(ProcessLauncherTest, ProgramsThatCannotRunReportFailure) {
    TempDir dir;
    const std::filesystem::path notExecutable = dir / "plain.txt";
    WriteText(notExecutable, "#!/bin/sh\n");
    // This file exists and is made executable, but the interpreter on its first line does not
    // exist, so the failure appears only when the system tries to run it.
    const std::filesystem::path badInterpreter = dir / "bad-interpreter";
    WriteText(badInterpreter, "#!/no/such/shell\n");
    ::chmod(badInterpreter.c_str(), 0755);
    for (const std::string& program :
         {(dir / "missing").string(), notExecutable.string(), badInterpreter.string(), std::string()}) {
        LogCapture log;
        EXPECT_FALSE(ProcessLauncher::Launch(program, {"x"})) << program;
        EXPECT_EQ(log.Problems().size(), 1u) << program;
    }
}

TEST(ProcessLauncherTest, ResolveSearchesPathButNeverTheWorkingFolder) {
    TempDir dir;
    RecorderScript program(dir, "sk-helper");
    const char* oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", ("::/nonexistent:" + dir.Path().string()).c_str(), 1);
    // The leading empty entries in PATH traditionally mean the working folder; they and the
    // nonexistent folder must be passed over before the match in dir.
    EXPECT_EQ(ProcessLauncher::Resolve("sk-helper"), (dir / "sk-helper").string());
    ::setenv("PATH", "/nonexistent", 1);
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The helper now lies in the working folder but in no PATH folder, so it must not be found.
    std::filesystem::current_path(dir.Path());
    EXPECT_EQ(ProcessLauncher::Resolve("sk-helper"), "");
    // The working folder and PATH belong to the whole process, so both are put back for later
    // tests.
    std::filesystem::current_path(cwd);
    ::setenv("PATH", saved.c_str(), 1);
}

} // namespace
} // namespace sk::platform
