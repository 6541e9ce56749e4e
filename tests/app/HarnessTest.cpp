#include "engine/debug/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sk::engine {
namespace {

TEST(HarnessTest, DumpSectionsAreWrittenUnderTheirNamesAndCanBeReplacedOrRemoved) {
    Harness h;
    int level = 3;
    h.AddDumpSection("game", [&](nlohmann::json& o) { o["level"] = level; });
    h.AddDumpSection("ui", [](nlohmann::json& o) { o = nlohmann::json::array({"Play"}); });
    nlohmann::json d = {{"frame", 5}};
    level = 4;  // read when the dump is taken
    h.FillDump(d);
    EXPECT_EQ(d, nlohmann::json::parse(R"({"frame":5,"game":{"level":4},"ui":["Play"]})"));

    h.AddDumpSection("game", [](nlohmann::json& o) { o = "replaced"; });
    h.RemoveDumpSection("ui");
    nlohmann::json e = nlohmann::json::object();
    h.FillDump(e);
    EXPECT_EQ(e, nlohmann::json::parse(R"({"game":"replaced"})"));
}

TEST(HarnessTest, CommandsGetTheirArgumentsAndReportErrorsWithUsage) {
    Harness h;
    std::vector<std::string> seen;
    h.AddCommand(
        "debug",
        [&](const std::vector<std::string>& args) -> std::string {
            seen = args;
            return args.empty() ? "missing action" : "";
        },
        "debug next|prev|goto N");
    EXPECT_TRUE(h.HasCommand("debug"));
    EXPECT_FALSE(h.HasCommand("debu"));
    EXPECT_EQ(h.RunCommand("debug", {"goto", "5"}), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"goto", "5"}));
    EXPECT_EQ(h.RunCommand("debug", {}), "missing action (usage: debug next|prev|goto N)");
    EXPECT_EQ(h.RunCommand("start", {}), "unknown command 'start'");

    h.AddCommand("start", [](const std::vector<std::string>&) { return std::string(); });
    EXPECT_EQ(h.CommandNames(), (std::vector<std::string>{"debug", "start"}));
    h.RemoveCommand("debug");
    EXPECT_FALSE(h.HasCommand("debug"));
    h.Clear();
    EXPECT_TRUE(h.CommandNames().empty());
}

}  // namespace
}  // namespace sk::engine
