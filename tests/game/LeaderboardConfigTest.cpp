#include "leaderboard/LeaderboardConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace sk {
namespace {

std::string Read(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LeaderboardConfig, TheShippedTablesLoadWithTheRowPartsInsideTheRow) {
    const auto loaded = LeaderboardConfig::Parse(Read("data/leaderboard/leaderboard.json"), Read("data/leaderboard/leagues.json"));
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    const LeaderboardConfig& c = loaded.Value();
    const LeaderboardConfig::RowParts& p = c.look.rowParts;
    const float half = c.look.rowWidth * 0.5f;
    for (const auto* part : {&p.rankImage, &p.playerIcon, &p.countryFlag, &p.pointIcon}) {
        const float side = part->heightShare * c.rowHeight;
        EXPECT_LE(part->x + side * 0.5f, half);
        EXPECT_GE(part->x - side * 0.5f, -half);
    }
    for (const auto* part : {&p.rankText, &p.nameText, &p.pointText}) {
        EXPECT_LE(part->x + part->width * 0.5f, half);
        EXPECT_GE(part->x - part->width * 0.5f, -half);
    }
}

TEST(LeaderboardConfig, AMissingOrBadRowPartNamesItsField) {
    const std::string board = Read("data/leaderboard/leaderboard.json");
    const std::string leagues = Read("data/leaderboard/leagues.json");
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    const Case cases[] = {
        {R"("pointIcon": {"x": 408, "heightShare": 0.42})", R"("pointIcon": {"heightShare": 0.42})",
         "look.rowParts.pointIcon.x"},
        {R"("heightShare": 0.68)", R"("heightShare": 0)", "look.rowParts.rankImage.heightShare"},
        {R"("heightShare": 0.76)", R"("heightShare": 1.5)", "look.rowParts.playerIcon.heightShare"},
        {R"("width": 290)", R"("width": -290)", "look.rowParts.nameText.width"},
        {R"("fontSize": 48)", R"("fontSize": 4.5)", "look.rowParts.pointText.fontSize"},
        {R"("fontSize": 52)", R"("fontSize": 0)", "look.rowParts.rankText.fontSize"},
    };
    for (const Case& c : cases) {
        std::string text = board;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const auto loaded = LeaderboardConfig::Parse(text, leagues);
        ASSERT_FALSE(loaded.Ok()) << c.to;
        EXPECT_EQ(loaded.Error().file, "leaderboard.json");
        EXPECT_EQ(loaded.Error().field, c.field) << loaded.Error().ToString();
    }
}

} // namespace
} // namespace sk
