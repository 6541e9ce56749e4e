/*
 * Feeds single script lines to the parser and checks the command or error that comes back.
 * ParseLine has three outcomes: a command, an error, or neither for a line with nothing to do.
 * Words that are not built-in commands go to a checker function, here backed by a real harness, so
 * a harness command's arguments are verified at parse time without running it. Good and bad lines
 * live in two tables, so a new command or message usually means a new row.
 */
#include "app/ScriptParser.h"
#include "engine/debug/Harness.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

using Op = ScriptCommand::Op;

// A parser that knows the harness commands "start" and "debug goto N".
ScriptParser Parser() {
    // Built once and static, so it outlives every parser returned below and their checker can use
    // it without capturing it.
    static const engine::Harness harness = [] {
        engine::Harness h;
        // Checking a command does not call its handler, so an empty one will do.
        const auto ok = [](const engine::ParsedArgs&) { return std::string(); };
        h.AddCommand("start", {}, ok);
        h.AddCommand("debug goto", {engine::CommandArg::Int("N", 1)}, ok);
        return h;
    }();
    // The checker passes the harness's answer on unchanged: nullopt leads to "unknown command", an
    // empty string accepts the line, and other text becomes the parser's error.
    return ScriptParser([](std::string_view name, const std::vector<std::string>& args) {
        return harness.CheckCommand(name, args);
    });
}

// A lone "\r" counts as blank as well, so an empty line in a file with Windows line ends is
// skipped. Neither a command nor an error may come back, or a runner would act on it.
TEST(ScriptParserTest, SkipsBlankAndCommentLines) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented", "\r"}) {
        const ScriptParser::Result r = Parser().ParseLine(line, 1);
        EXPECT_FALSE(r.command) << line;
        EXPECT_TRUE(r.error.empty()) << line;
    }
}

struct GoodCase {
    const char* line;
    Op op;
    // For a key it is the enum value stored as a double, which the test casts back to an integer
    // before comparing.
    double number;     // seconds, frames, or x
    double y;
    std::string text;  // text, or the words joined by '|'
};

class ScriptParserGoodTest : public testing::TestWithParam<GoodCase> {};

// The 4 is an arbitrary line number that has to reappear in the command, where the runner can use
// it for error messages.
TEST_P(ScriptParserGoodTest, ParsesTheCommand) {
    const GoodCase& c = GetParam();
    const ScriptParser::Result r = Parser().ParseLine(c.line, 4);
    // ASSERT, because the command is dereferenced next; on failure the parser's error is printed.
    ASSERT_TRUE(r.command) << c.line << ": " << r.error;
    const ScriptCommand& cmd = *r.command;
    EXPECT_EQ(cmd.op, c.op);
    EXPECT_EQ(cmd.line, 4);
    // Each operation fills its own fields, so just those are compared. The remaining columns of a
    // row are filler.
    switch (c.op) {
    case Op::Wait: EXPECT_DOUBLE_EQ(cmd.seconds, c.number); break;
    case Op::Frames: EXPECT_EQ(cmd.frames, static_cast<int>(c.number)); break;
    case Op::Tap:
    case Op::Press:
    case Op::Release:
        EXPECT_FLOAT_EQ(cmd.point.x, static_cast<float>(c.number));
        EXPECT_FLOAT_EQ(cmd.point.y, static_cast<float>(c.y));
        break;
    case Op::Key: EXPECT_EQ(static_cast<int>(cmd.key), static_cast<int>(c.number)); break;
    case Op::Type:
    case Op::Screenshot:
    case Op::Dump: EXPECT_EQ(cmd.text, c.text); break;
    case Op::Custom: {
        std::string joined;
        // The joined form shows where the line was split: "debug goto 5" must give "debug|goto|5",
        // with the command's name kept as the first word.
        for (const std::string& w : cmd.words) joined += (joined.empty() ? "" : "|") + w;
        EXPECT_EQ(joined, c.text);
        break;
    }
    case Op::Quit: break;
    }
}

// The table also fixes how text is treated. "type" keeps inner and trailing spaces, "#1" after it
// is text and not a comment, and a path may contain a space. Number arguments tolerate extra
// blanks and a final "\r". Key names ignore case, and "enter" means the same key as "return".
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserGoodTest,
    testing::Values(GoodCase{"wait 1.5", Op::Wait, 1.5, 0, ""}, GoodCase{"  wait   0 ", Op::Wait, 0, 0, ""},
                    GoodCase{"wait 86400", Op::Wait, 86400, 0, ""},
                    GoodCase{"frames 12\r", Op::Frames, 12, 0, ""},
                    GoodCase{"tap 540 1080", Op::Tap, 540, 1080, ""},
                    GoodCase{"press 10.5 -3", Op::Press, 10.5, -3, ""},
                    GoodCase{"release 0 1920", Op::Release, 0, 1920, ""},
                    GoodCase{"key escape", Op::Key, static_cast<double>(engine::Key::Escape), 0, ""},
                    GoodCase{"key Return", Op::Key, static_cast<double>(engine::Key::Return), 0, ""},
                    GoodCase{"key enter", Op::Key, static_cast<double>(engine::Key::Return), 0, ""},
                    GoodCase{"key back", Op::Key, static_cast<double>(engine::Key::Back), 0, ""},
                    GoodCase{"key backspace", Op::Key, static_cast<double>(engine::Key::Backspace), 0, ""},
                    GoodCase{"key F12", Op::Key, static_cast<double>(engine::Key::F12), 0, ""},
                    GoodCase{"type Hello  world ", Op::Type, 0, 0, "Hello  world "},
                    GoodCase{"type #1", Op::Type, 0, 0, "#1"},
                    GoodCase{"screenshot out/my shot.png", Op::Screenshot, 0, 0, "out/my shot.png"},
                    GoodCase{"dump -", Op::Dump, 0, 0, "-"}, GoodCase{"quit", Op::Quit, 0, 0, ""},
                    GoodCase{"start", Op::Custom, 0, 0, "start"},
                    GoodCase{"debug goto 5", Op::Custom, 0, 0, "debug|goto|5"}));

struct BadCase {
    const char* line;
    std::string error;
};

class ScriptParserBadTest : public testing::TestWithParam<BadCase> {};

// The 7 must not show up in the error: the parser reports the bare message, and source name and
// line number are put in front of it elsewhere.
TEST_P(ScriptParserBadTest, ReportsTheProblem) {
    const ScriptParser::Result r = Parser().ParseLine(GetParam().line, 7);
    EXPECT_FALSE(r.command);
    EXPECT_EQ(r.error, GetParam().error);
}

// A plain C string, so the rows that use it make their left side a std::string before adding the
// two.
const char* const kKeyNames =
    "(expected a key name (escape, back, return, backspace, arrows, space, tab, delete, home, end, f1 to f12))";

// Command names, unlike key names, are case sensitive, so "Wait" is unknown. "wait 1e308" is a
// finite number and fails on the range, while "inf" and "nan" are refused even where no range is
// declared. Blanks alone after "screenshot" count as no argument.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserBadTest,
    testing::Values(BadCase{"tapp 1 2", "unknown command 'tapp'"}, BadCase{"Wait 1", "unknown command 'Wait'"},
                    BadCase{"wait", "wait: missing SECONDS (expected a number from 0 to 86400)"},
                    BadCase{"wait 1 2", "wait: unexpected '2' (usage: wait SECONDS)"},
                    BadCase{"wait -1", "wait: bad SECONDS '-1' (expected a number from 0 to 86400)"},
                    BadCase{"wait soon", "wait: bad SECONDS 'soon' (expected a number from 0 to 86400)"},
                    BadCase{"wait inf", "wait: bad SECONDS 'inf' (expected a number from 0 to 86400)"},
                    BadCase{"wait 1e308", "wait: bad SECONDS '1e308' (expected a number from 0 to 86400)"},
                    BadCase{"wait 86400.5", "wait: bad SECONDS '86400.5' (expected a number from 0 to 86400)"},
                    BadCase{"frames 1.5", "frames: bad N '1.5' (expected a whole number >= 0)"},
                    BadCase{"frames -2", "frames: bad N '-2' (expected a whole number >= 0)"},
                    BadCase{"tap 5", "tap: missing Y (expected a number)"},
                    BadCase{"tap 5 x", "tap: bad Y 'x' (expected a number)"},
                    BadCase{"press nan 3", "press: bad X 'nan' (expected a number)"},
                    BadCase{"key", std::string("key: missing NAME ") + kKeyNames},
                    BadCase{"key hyper", std::string("key: bad NAME 'hyper' ") + kKeyNames},
                    BadCase{"key f13", std::string("key: bad NAME 'f13' ") + kKeyNames},
                    BadCase{"type", "type: missing TEXT (expected a text)"},
                    BadCase{"screenshot   ", "screenshot: missing PATH (expected a text)"},
                    BadCase{"dump", "dump: missing PATH (expected a text)"},
                    BadCase{"quit now", "quit: unexpected 'now' (usage: quit)"},
                    // The harness's commands are checked with the line, before anything runs.
                    BadCase{"start now", "start: unexpected 'now' (usage: start)"},
                    BadCase{"debug goto 0", "debug goto: bad N '0' (expected a whole number >= 1)"},
                    BadCase{"debug", "debug: missing ACTION (expected one of goto)"}));

}  // namespace
}  // namespace sk
