#include "platform/FileAnalytics.h"

#include "platform/FakeClock.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

namespace sk::platform {
namespace {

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
        FileAnalytics analytics(dir / "analytics.jsonl", clock);
        analytics.GameStarted(7);
        clock.AdvanceSeconds(37);
        analytics.GameFinished(true, 0, 7);
        analytics.DesignEvent("Level:8:Time", 37.0f);
    }
    FileAnalytics reopened(dir / "analytics.jsonl", clock);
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
    FileAnalytics analytics(dir / "missing-folder" / "analytics.jsonl", clock);
    testing::LogCapture log;
    analytics.GameStarted(1);
    analytics.GameStarted(2);
    EXPECT_EQ(log.Problems().size(), 1u);
}

} // namespace
} // namespace sk::platform
