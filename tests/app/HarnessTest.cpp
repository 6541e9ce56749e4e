/*
 * Tests the debug harness from outside: dump sections first, then argument parsing, then whole
 * commands. A command is declared as a name, a list of argument declarations and a handler. Its
 * words are parsed against the declarations into a ParsedArgs, and the handler runs when that
 * succeeds. Errors travel as plain strings throughout, with an empty string meaning success, so
 * the tables compare complete messages. Changing the wording of a message or of a declaration's
 * description therefore breaks these tests.
 */
#include "engine/debug/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sk::engine {
namespace {

// FillDump calls the registered writers and stores what each leaves in its value under the
// section's name, next to keys the caller has already put there, such as "frame".
TEST(HarnessTest, DumpSectionsAreWrittenUnderTheirNamesAndCanBeReplacedOrRemoved) {
    Harness h;
    int level = 3;
    h.AddDumpSection("game", [&](nlohmann::json& o) { o["level"] = level; });
    // A writer may replace the value it is handed with another JSON type: an array here, a plain
    // string further down.
    h.AddDumpSection("ui", [](nlohmann::json& o) { o = nlohmann::json::array({"Play"}); });
    nlohmann::json d = {{"frame", 5}};
    level = 4;  // read when the dump is taken
    h.FillDump(d);
    EXPECT_EQ(d, nlohmann::json::parse(R"({"frame":5,"game":{"level":4},"ui":["Play"]})"));

    // Adding a section under a name already in use replaces the old writer, so the lambda that
    // captured level no longer contributes.
    h.AddDumpSection("game", [](nlohmann::json& o) { o = "replaced"; });
    h.RemoveDumpSection("ui");
    nlohmann::json e = nlohmann::json::object();
    h.FillDump(e);
    EXPECT_EQ(e, nlohmann::json::parse(R"({"game":"replaced"})"));
}

// One declared argument list with every kind; each case is a line's words and what comes of them.
struct ArgCase {
    std::vector<std::string> words;
    std::string error;           // empty: parsed
    std::string values = {};     // the parsed values, "|"-joined as Text / Int / Number
};

// Flattens the parsed arguments into one string so that a table row can state all three views of
// each. std::to_string prints a double with six decimals, so "2.5" becomes "2.5=2/2.500000": the
// whole part is cut, not rounded. A word that is no number reads as 0 in both numeric views.
std::string Values(const ParsedArgs& args) {
    std::string out;
    for (std::size_t i = 0; i < args.Count(); ++i) {
        if (i) out += '|';
        out += args.Text(i) + "=" + std::to_string(args.Int(i)) + "/" + std::to_string(args.Number(i));
    }
    return out;
}

TEST(HarnessTest, ArgumentsParseAgainstTheirDeclarationOrReportOneMessage) {
    // The upper bound is tried with its neighbour: 16777216 passes and 16777217 fails. A float
    // cannot hold 16777217 and would round it to 16777216, so a range check done in float would
    // let the bad value through.
    const std::vector<CommandArg> earn{CommandArg::OneOf("TYPE", {"Gold", "Gem"}),
                                       CommandArg::WholeNumber("AMOUNT", 1, 16777216),
                                       CommandArg::Number("ICONS", 0, 100).Optional()};
    // SignedInt demands an explicit sign, so "+60" and "-3600" pass while a bare "60" is refused.
    // Int, below, is the reverse and refuses "+1".
    const std::vector<CommandArg> clock{CommandArg::SignedInt("SECONDS", 3600)};
    const std::vector<CommandArg> stand{CommandArg::Int("I", 0)};
    const std::vector<CommandArg> wait{CommandArg::Number("SECONDS", 0, 86400)};
    // Rest takes all the remaining words as one argument, joined by a space: {"name", "Two",
    // "words"} gives two arguments, the second being "Two words". At least one word must be left
    // for it.
    const std::vector<CommandArg> field{CommandArg::Word("NAME"), CommandArg::Rest("VALUE")};
    // The predicate decides whether a word is accepted, and the text before it is what the message
    // shows after "expected".
    const std::vector<CommandArg> side{CommandArg::Custom("SIDE", "red or blue", [](std::string_view w) {
        return w == "red" || w == "blue";
    })};
    struct Case {
        const char* command;
        // Points at one of the declaration lists above, which must outlive the table.
        const std::vector<CommandArg>* args;
        ArgCase c;
    };
    const std::string wholeAmount = "(expected a whole number from 1 to 16777216)";
    for (const Case& t : std::vector<Case>{
             {"earn", &earn, {{"Gold", "90"}, "", "Gold=0/0.000000|90=90/90.000000"}},
             {"earn", &earn, {{"Gem", "5e1", "2.5"}, "", "Gem=0/0.000000|5e1=50/50.000000|2.5=2/2.500000"}},
             {"earn", &earn, {{"Gold", "16777216"}, "", "Gold=0/0.000000|16777216=16777216/16777216.000000"}},
             {"earn", &earn, {{"Gold", "16777217"}, "earn: bad AMOUNT '16777217' " + wholeAmount}},
             {"earn", &earn, {{"Gold", "0"}, "earn: bad AMOUNT '0' " + wholeAmount}},
             {"earn", &earn, {{"Gold", "2.5"}, "earn: bad AMOUNT '2.5' " + wholeAmount}},
             {"earn", &earn, {{"Gold", "nan"}, "earn: bad AMOUNT 'nan' " + wholeAmount}},
             {"earn", &earn, {{"Gold", " 5"}, "earn: bad AMOUNT ' 5' " + wholeAmount}},
             {"earn", &earn, {{"Silver", "5"}, "earn: bad TYPE 'Silver' (expected one of Gold, Gem)"}},
             {"earn", &earn, {{"Gold"}, "earn: missing AMOUNT " + wholeAmount}},
             {"earn", &earn, {{"Gold", "5", "101"}, "earn: bad ICONS '101' (expected a number from 0 to 100)"}},
             {"earn", &earn, {{"Gold", "5", "1", "x"}, "earn: unexpected 'x' (usage: earn TYPE AMOUNT [ICONS])"}},
             {"clock", &clock, {{"+60"}, "", "+60=60/60.000000"}},
             {"clock", &clock, {{"-3600"}, "", "-3600=-3600/-3600.000000"}},
             {"clock", &clock, {{"60"}, "clock: bad SECONDS '60' (expected a whole number with its sign (+ or -), at most 3600 either way)"}},
             {"clock", &clock, {{"+-5"}, "clock: bad SECONDS '+-5' (expected a whole number with its sign (+ or -), at most 3600 either way)"}},
             {"clock", &clock, {{"+3601"}, "clock: bad SECONDS '+3601' (expected a whole number with its sign (+ or -), at most 3600 either way)"}},
             {"tap-stand", &stand, {{"0"}, "", "0=0/0.000000"}},
             {"tap-stand", &stand, {{"-1"}, "tap-stand: bad I '-1' (expected a whole number >= 0)"}},
             {"tap-stand", &stand, {{"+1"}, "tap-stand: bad I '+1' (expected a whole number >= 0)"}},
             {"tap-stand", &stand, {{"1.0"}, "tap-stand: bad I '1.0' (expected a whole number >= 0)"}},
             {"tap-stand", &stand, {{"99999999999"}, "tap-stand: bad I '99999999999' (expected a whole number >= 0)"}},
             {"wait", &wait, {{"86400"}, "", "86400=86400/86400.000000"}},
             {"wait", &wait, {{"86400.5"}, "wait: bad SECONDS '86400.5' (expected a number from 0 to 86400)"}},
             {"wait", &wait, {{"inf"}, "wait: bad SECONDS 'inf' (expected a number from 0 to 86400)"}},
             {"field", &field, {{"name", "Two", "words"}, "", "name=0/0.000000|Two words=0/0.000000"}},
             {"field", &field, {{"name"}, "field: missing VALUE (expected a text)"}},
             {"color", &side, {{"blue"}, "", "blue=0/0.000000"}},
             {"color", &side, {{"green"}, "color: bad SIDE 'green' (expected red or blue)"}},
         }) {
        // A fresh result for each row, so no arguments carry over from the row before.
        ParsedArgs parsed;
        const std::string error = ParseCommandArgs(t.command, *t.args, t.c.words, parsed);
        EXPECT_EQ(error, t.c.error) << t.command << " " << testing::PrintToString(t.c.words);
        // Parsed values are compared just for rows that expect success; what a failed parse leaves
        // behind is not pinned.
        if (t.c.error.empty()) {
            EXPECT_EQ(Values(parsed), t.c.values) << t.command;
        }
    }
}

// 1e78 is a valid double but far outside the range of an int. Int() has to answer 0 here, since
// converting such a double directly to int is undefined behaviour in C++.
TEST(HarnessTest, AHugePlainNumberKeepsItsValueAndNoWholePart) {
    ParsedArgs parsed;
    // ASSERT, because the reads below index argument 0, which need not exist after a failed parse.
    ASSERT_EQ(ParseCommandArgs("tap", {CommandArg::Number("X")}, {"1e78"}, parsed), "");
    EXPECT_DOUBLE_EQ(parsed.Number(0), 1e78);
    EXPECT_EQ(parsed.Int(0), 0);
}

TEST(HarnessTest, CommandsRunWithParsedArgumentsAndGroupsPickTheirAction) {
    Harness h;
    std::string seen;
    // A name of two words makes the first a group and the second an action in it. The caller then
    // runs "debug" with "goto" as its first argument, and the handler sees just what follows, so
    // "5" is argument 0.
    h.AddCommand("debug goto", {CommandArg::Int("N", 1)}, [&](const ParsedArgs& args) {
        seen = "goto " + std::to_string(args.Int(0));
        return std::string();
    });
    h.AddCommand("debug next", {}, [&](const ParsedArgs&) {
        seen = "next";
        return std::string("no next level");
    });
    h.AddCommand("start", {}, [&](const ParsedArgs&) { return std::string(); });
    EXPECT_TRUE(h.HasCommand("debug"));
    EXPECT_TRUE(h.HasCommand("start"));
    EXPECT_FALSE(h.HasCommand("debu"));
    EXPECT_FALSE(h.HasCommand("debug goto")) << "an action is reached through its group";

    EXPECT_EQ(h.RunCommand("debug", {"goto", "5"}), "");
    EXPECT_EQ(seen, "goto 5");
    EXPECT_EQ(h.RunCommand("debug", {"next"}), "no next level") << "a handler's own error comes back as it is";
    // Emptied so that the checks below can tell that no handler has run since.
    seen.clear();
    // Once the action is known, the message carries the full name "debug goto". While the action
    // itself is missing or wrong, as below, the group's name stands alone and its actions are
    // listed.
    EXPECT_EQ(h.RunCommand("debug", {"goto", "0"}), "debug goto: bad N '0' (expected a whole number >= 1)");
    EXPECT_EQ(seen, "") << "a bad argument never reaches the handler";
    EXPECT_EQ(h.RunCommand("debug", {}), "debug: missing ACTION (expected one of goto, next)");
    EXPECT_EQ(h.RunCommand("debug", {"jump"}), "debug: bad ACTION 'jump' (expected one of goto, next)");
    EXPECT_EQ(h.RunCommand("tap", {}), "unknown command 'tap'");

    // Checking parses without running.
    EXPECT_EQ(h.CheckCommand("debug", {"goto", "7"}), std::optional<std::string>(""));
    EXPECT_EQ(seen, "");
    EXPECT_EQ(h.CheckCommand("start", {"now"}), std::optional<std::string>("start: unexpected 'now' (usage: start)"));
    // Three answers are possible: nullopt for a command that does not exist, an empty string for a
    // good line, and otherwise the error text. Callers rely on nullopt to word the unknown command
    // error themselves.
    EXPECT_EQ(h.CheckCommand("tap", {}), std::nullopt);

    EXPECT_EQ(h.CommandNames(), (std::vector<std::string>{"debug goto", "debug next", "start"}));
    // A group exists as long as one of its actions does, so "debug" disappears with the second
    // removal. "start" stays until Clear.
    h.RemoveCommand("debug goto");
    h.RemoveCommand("debug next");
    EXPECT_FALSE(h.HasCommand("debug"));
    h.Clear();
    EXPECT_TRUE(h.CommandNames().empty());
}

}  // namespace
}  // namespace sk::engine
