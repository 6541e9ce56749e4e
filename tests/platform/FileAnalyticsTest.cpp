/*
 * Checks the analytics log as a file of JSON lines: the content of an event, appending after a
 * reopen, the reaction to an unwritable path, and rotation at a size limit. FakeClock supplies the
 * time stamps, so whole events can be compared exactly. Lines reads the file back into one JSON
 * value per event.
 */
#include "platform/FileAnalytics.h"

#include "platform/FakeClock.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

namespace sk::platform {
namespace {

// Each line is parsed on its own, so a half-written line makes parse throw and fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::istringstream text(testing::ReadText(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(FileAnalyticsTest, OneJsonLinePerEventWithValuesAndLocalTime) {
    testing::TempDir dir;
    FakeClock clock(*LocalDateTime::FromFields(2024, 5, 6, 7, 8, 9));
    {
        FileAnalytics analytics(dir / "analytics.jsonl", clock, 1 << 20);
        analytics.GameStarted(7);
        // Moves 07:08:09 on to 07:08:46, the time expected in the second event.
        clock.AdvanceSeconds(37);
        analytics.GameFinished(true, 0, 7);
        analytics.DesignEvent("Level:8:Time", 37.0f);
    }
    // Three events came from the first instance and one comes from this one, which gives the four
    // lines below.
    FileAnalytics reopened(dir / "analytics.jsonl", clock, 1 << 20);
    reopened.DesignEvent("Level:8:TotalTime", 123.25f);

    const std::vector<nlohmann::json> lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u) << "appended, never replaced";
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event":"GameStarted","level":7,"time":"2024-05-06T07:08:09"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(
                            R"({"event":"GameFinished","completed":true,"score":0,"level":7,"time":"2024-05-06T07:08:46"})"));
    EXPECT_EQ(lines[2]["event"], "Level:8:Time");
    EXPECT_EQ(lines[2]["value"], 37.0);
    EXPECT_EQ(lines[3]["value"], 123.25);
}

TEST(FileAnalyticsTest, UnwritableLogIsOneLineAndNoFailure) {
    testing::TempDir dir;
    FakeClock clock;
    FileAnalytics analytics(dir / "missing-folder" / "analytics.jsonl", clock, 1 << 20);
    // Capturing starts after construction, so the single problem has to come from the two events
    // together: the second failure stays silent.
    testing::LogCapture log;
    analytics.GameStarted(1);
    analytics.GameStarted(2);
    EXPECT_EQ(log.Problems().size(), 1u);
}

TEST(FileAnalyticsTest, LogIsRotatedBeforeItGrowsPastItsLimit) {
    testing::TempDir dir;
    FakeClock clock(*LocalDateTime::FromFields(2024, 5, 6, 7, 8, 9));
    // An event takes some 60 characters, so 1000 of them exceed this limit many times over and
    // force repeated rotation.
    const std::uint64_t limit = 4096;
    FileAnalytics analytics(dir / "analytics.jsonl", clock, limit);
    for (int i = 0; i < 1000; ++i) {
        analytics.GameStarted(i);
        // Checked after each event, since a look at the final size alone would miss an earlier
        // overrun.
        ASSERT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), limit);
    }
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl.1"), limit);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl.2")) << "one older file, replaced";
    const std::vector<nlohmann::json> newest = Lines(dir / "analytics.jsonl");
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back()["level"], 999) << "the newest event is kept";
    const std::vector<nlohmann::json> older = Lines(dir / "analytics.jsonl.1");
    ASSERT_FALSE(older.empty());
    // If the older file ends with level 940, the current one must begin with 941.
    EXPECT_EQ(older.back()["level"].get<int>() + 1, newest.front()["level"].get<int>()) << "no event lost at the seam";
}

} // namespace
} // namespace sk::platform
