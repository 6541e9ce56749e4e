/*
 * Runs whole scripts against a fake host and checks in which frame each effect is seen. The runner
 * takes lines from a source, either a complete text or a pipe, and acts through the host on input,
 * screenshots, dumps and custom commands. The host steps the frames itself and writes a log of
 * "frame:what" entries, which most tests compare as a whole. Check() comes first and can reject a
 * text script before it starts; Update() then runs once at the end of each frame until the state
 * is no longer Running.
 */
#include "app/ScriptRunner.h"

#include "app/ScriptHost.h"
#include "app/StreamScriptSource.h"
#include "app/TextScriptSource.h"
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace sk {
namespace {

// A host that steps frames by hand: each frame the input is read, aged, and then the
// script runs, as in the app's loop.
class FakeHost : public ScriptHost {
public:
    engine::Input input;
    // Half the 1080x1920 reference size, so one script unit is half a pixel.
    glm::vec2 screen{540.0f, 960.0f};
    double clock = 0.0;
    std::int64_t frames = 0;
    std::vector<std::string> log;  // "frame:what"
    // Returned by TakeScreenshot after the call is logged; empty means success.
    std::string screenshotError;

    engine::Input& ScriptInput() override { return input; }
    glm::vec2 ScreenPixels() const override { return screen; }
    double ScriptClock() const override { return clock; }
    std::int64_t FramesRun() const override { return frames; }
    std::string TakeScreenshot(const std::string& path) override {
        log.push_back(std::to_string(frames) + ":shot " + path);
        return screenshotError;
    }
    std::string WriteDump(const std::string& path) override {
        log.push_back(std::to_string(frames) + ":dump " + path);
        return {};
    }
    std::optional<std::string> CheckCustomCommand(std::string_view name, const std::vector<std::string>&) const override {
        // Accepts "debug" with whatever arguments follow, so "debug bad" passes the check and
        // fails when it is run. That gives the tests an error at run time.
        if (name == "debug") return std::string();
        return std::nullopt;
    }
    std::string RunCustomCommand(const std::vector<std::string>& words) override {
        log.push_back(std::to_string(frames) + ":" + words[0] + (words.size() > 1 ? " " + words[1] : ""));
        if (words.size() > 1 && words[1] == "bad") return "no such level";
        return {};
    }

    // One frame: the game reads the input, the frame ends, the script runs.
    ScriptRunner::State Frame(ScriptRunner& runner) {
        // What the script injects at the end of frame N is seen here on the following call, before
        // the counter moves on, and is therefore logged under N.
        if (input.GetMouseButtonDown(0)) log.push_back(std::to_string(frames) + ":down");
        if (input.GetMouseButtonUp(0)) log.push_back(std::to_string(frames) + ":up");
        if (input.GetKeyDown(engine::Key::Back)) log.push_back(std::to_string(frames) + ":back");
        if (!input.TextInput().empty()) log.push_back(std::to_string(frames) + ":text " + input.TextInput());
        // Must come before the script runs. Ageing the input afterwards would clear a fresh press
        // or typed text before the game had a frame to read it.
        input.EndFrame();
        // Counter and clock advance before the update, so the first commands of a script run with
        // frames at 1.
        ++frames;
        clock += 1.0 / 60.0;
        return runner.Update();
    }
    ScriptRunner::State RunUntilDone(ScriptRunner& runner, int maxFrames = 1000) {
        ScriptRunner::State s = ScriptRunner::State::Running;
        // The frame limit keeps a script that never ends from hanging the test; the caller then
        // gets Running back and its expectation fails.
        for (int i = 0; i < maxFrames && s == ScriptRunner::State::Running; ++i) s = Frame(runner);
        return s;
    }
};

// The runner works on the host at every update, so the host has to outlive it. Scripts passed here
// must be free of syntax errors; those with one build their runner directly.
std::unique_ptr<ScriptRunner> Script(FakeHost& host, const std::string& text) {
    auto runner = std::make_unique<ScriptRunner>(std::make_unique<TextScriptSource>("script.txt", text), host);
    EXPECT_TRUE(runner->Check()) << runner->Error();
    return runner;
}

TEST(ScriptRunnerTest, TapPressesOneFrameAndReleasesTheNextAtTheMappedPixel) {
    FakeHost host;
    // The point maps to x = 540 * 0.5 = 270 and y = 960 - 1080 * 0.5 = 420, as screen y counts
    // from the bottom. The press comes in update 1 and the release in update 2, then "frames 1"
    // holds the dump back until update 3.
    auto runner = Script(host, "tap 540 1080\nframes 1\ndump a\n");
    host.Frame(*runner);  // frame 1 ends: the tap presses
    ASSERT_EQ(host.input.TouchCount(), 1);
    EXPECT_EQ(host.input.GetTouch(0).fingerId, ScriptRunner::kScriptFinger);
    EXPECT_FLOAT_EQ(host.input.GetTouch(0).position.x, 270.0f);
    EXPECT_FLOAT_EQ(host.input.GetTouch(0).position.y, 420.0f);
    EXPECT_EQ(host.RunUntilDone(*runner), ScriptRunner::State::Finished);
    EXPECT_EQ(host.log, (std::vector<std::string>{"1:down", "2:up", "3:dump a"}));
}

TEST(ScriptRunnerTest, PressAndReleaseAreSeparateFramesAndKeysReleaseThemselves) {
    FakeHost host;
    // Each input command takes a frame of its own. "quit" thus runs one update after "type", which
    // leaves the game a frame to read the text. The key goes up without a command for it.
    auto runner = Script(host, "press 100 100\nrelease 100 100\nkey back\ntype hé llo\nquit\n");
    EXPECT_EQ(host.RunUntilDone(*runner), ScriptRunner::State::Finished);
    EXPECT_EQ(host.log, (std::vector<std::string>{"1:down", "2:up", "3:back", "4:text hé llo"}));
    EXPECT_FALSE(host.input.GetKey(engine::Key::Back));
}

TEST(ScriptRunnerTest, WaitCountsTheClockAndFramesCountFrames) {
    FakeHost host;
    // "wait 0" and "frames 0" let the script go on within the same update, so "dump c" lands in
    // frame 41 together with "dump b".
    auto runner = Script(host, "wait 0.5\ndump a\nframes 10\ndump b\nwait 0\nframes 0\ndump c\n");
    EXPECT_EQ(host.RunUntilDone(*runner), ScriptRunner::State::Finished);
    // The script starts at the end of frame 1; half a second at 60 fps is 30 frames.
    EXPECT_EQ(host.log, (std::vector<std::string>{"31:dump a", "41:dump b", "41:dump c"}));
}

TEST(ScriptRunnerTest, QuitStopsBeforeLaterLinesAndAnEndedScriptFinishes) {
    FakeHost host;
    auto runner = Script(host, "dump a\nquit\ndump b\n");
    EXPECT_EQ(host.RunUntilDone(*runner), ScriptRunner::State::Finished);
    EXPECT_EQ(host.log, (std::vector<std::string>{"1:dump a"}));

    FakeHost empty;
    // With nothing to run, the first update already finishes the script.
    auto blank = Script(empty, "# nothing\n\n");
    EXPECT_EQ(empty.Frame(*blank), ScriptRunner::State::Finished);
}

TEST(ScriptRunnerTest, ASyntaxErrorAnywhereStopsTheScriptBeforeItRuns) {
    FakeHost host;
    ScriptRunner runner(std::make_unique<TextScriptSource>("script.txt", "dump a\n\n# c\nframes 1\n\n\ntapp 3 4\n"), host);
    EXPECT_FALSE(runner.Check());
    EXPECT_EQ(runner.Error(), "script.txt:7: unknown command 'tapp'");
    EXPECT_EQ(host.Frame(runner), ScriptRunner::State::Failed);
    EXPECT_TRUE(host.log.empty());
}

struct RuntimeErrorCase {
    const char* script;
    const char* error;
    std::vector<std::string> log;
};

class ScriptRunnerRuntimeErrorTest : public testing::TestWithParam<RuntimeErrorCase> {};

TEST_P(ScriptRunnerRuntimeErrorTest, FailsWithTheLineAndStops) {
    FakeHost host;
    // Set for every row, but it matters just for the one that takes a screenshot.
    host.screenshotError = "cannot save screenshot 'x.png'";
    auto runner = Script(host, GetParam().script);
    EXPECT_EQ(host.RunUntilDone(*runner), ScriptRunner::State::Failed);
    EXPECT_EQ(runner->Error(), GetParam().error);
    EXPECT_EQ(host.log, GetParam().log);
}

// These scripts are well formed and fail while running. Effects before the failing line stay in
// the log and later lines do not run. A "release" is valid by itself, but the runner also has to
// know of an earlier "press".
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunnerRuntimeErrorTest,
    testing::Values(RuntimeErrorCase{"debug next\ndebug bad\ndump a\n", "script.txt:2: no such level",
                                     {"1:debug next", "1:debug bad"}},
                    RuntimeErrorCase{"frames 2\nscreenshot x.png\ndump a\n", "script.txt:2: cannot save screenshot 'x.png'",
                                     {"3:shot x.png"}},
                    RuntimeErrorCase{"release 1 1\n", "script.txt:1: 'release' without a 'press' before it", {}}));

// The lines of a stream are not known in advance, so Check() succeeds on an empty pipe and a bad
// line is reported when its turn comes. An update that finds no data must return at once and leave
// the script Running.
TEST(ScriptRunnerTest, StreamSourceRunsLinesAsTheyArrive) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    FakeHost host;
    ScriptRunner runner(std::make_unique<StreamScriptSource>(fds[0], "<stdin>"), host);
    ASSERT_TRUE(runner.Check());
    EXPECT_EQ(host.Frame(runner), ScriptRunner::State::Running);  // nothing sent yet

    // Two whole dumps run in one update, "frames 1" ends that update's work, and "du" is the start
    // of a line still to be completed.
    const std::string first = "dump a\ndump b\nframes 1\ndu";
    ASSERT_EQ(write(fds[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    EXPECT_EQ(host.Frame(runner), ScriptRunner::State::Running);
    EXPECT_EQ(host.log, (std::vector<std::string>{"2:dump a", "2:dump b"}));

    // The half-sent line waits for its end.
    EXPECT_EQ(host.Frame(runner), ScriptRunner::State::Running);
    EXPECT_EQ(host.log.size(), 2u);
    const std::string rest = "mp c\nwhat\n";
    ASSERT_EQ(write(fds[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    EXPECT_EQ(host.Frame(runner), ScriptRunner::State::Failed);
    EXPECT_EQ(host.log.back(), "4:dump c");
    EXPECT_EQ(runner.Error(), "<stdin>:5: unknown command 'what'");
    close(fds[0]);
    close(fds[1]);
}

TEST(ScriptRunnerTest, StreamSourceFinishesAtEndOfInputWithALastUnterminatedLine) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    FakeHost host;
    ScriptRunner runner(std::make_unique<StreamScriptSource>(fds[0], "<stdin>"), host);
    const std::string text = "dump last";
    ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // Closing the write end signals the end of input, which turns the leftover bytes into a last
    // line. With it open, "dump last" would wait for its newline.
    close(fds[1]);
    EXPECT_EQ(host.Frame(runner), ScriptRunner::State::Finished);
    EXPECT_EQ(host.log, (std::vector<std::string>{"1:dump last"}));
    close(fds[0]);
}

}  // namespace
}  // namespace sk
