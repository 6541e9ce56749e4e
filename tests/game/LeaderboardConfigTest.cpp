/*
 * Parses the shipped leaderboard and league tables and checks them from two sides. As shipped,
 * they must load, and every row part must lie within the row's width. With one piece of the board
 * text edited at a time, parsing must fail and report both the file and the full path of the
 * offending field.
 */
#include "leaderboard/LeaderboardConfig.h"

#include "support/DataEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

using testing::Edited;
using testing::FileText;

TEST(LeaderboardConfig, TheShippedTablesLoadWithTheRowPartsInsideTheRow) {
    const auto loaded = LeaderboardConfig::Parse(FileText("data/leaderboard/leaderboard.json"), FileText("data/leaderboard/leagues.json"));
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    const LeaderboardConfig& c = loaded.Value();
    const LeaderboardConfig::RowParts& p = c.look.rowParts;
    const float half = c.look.rowWidth * 0.5f;
    for (const auto* part : {&p.rankImage, &p.playerIcon, &p.countryFlag, &p.pointIcon}) {
        // An image's side is a share of the row height, and x is its centre measured from the
        // middle of the row, so half a side is added and subtracted to reach its edges.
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
    const std::string board = FileText("data/leaderboard/leaderboard.json");
    const std::string leagues = FileText("data/leaderboard/leagues.json");
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    // Each pair quotes shipped text, so retuning one of these values in leaderboard.json means
    // changing it here too. The first edit drops a required key; the others give a value out of
    // range, such as a share of 0 or 1.5, or a font size of 4.5.
    const Case cases[] = {
        {R"("pointIcon": {"x": 408, "heightShare": 0.42})", R"("pointIcon": {"heightShare": 0.42})",
         "look.rowParts.pointIcon.x"},
        {R"("heightShare": 0.68)", R"("heightShare": 0)", "look.rowParts.rankImage.heightShare"},
        {R"("heightShare": 0.76)", R"("heightShare": 1.5)", "look.rowParts.playerIcon.heightShare"},
        {R"("width": 290)", R"("width": -290)", "look.rowParts.nameText.width"},
        {R"("fontSize": 48)", R"("fontSize": 4.5)", "look.rowParts.pointText.fontSize"},
        {R"("fontSize": 52)", R"("fontSize": 0)", "look.rowParts.rankText.fontSize"},
    };
    // The leagues text stays unedited, so a failure can only come from the board.
    for (const Case& c : cases) {
        const auto loaded = LeaderboardConfig::Parse(Edited(board, c.from, c.to), leagues);
        ASSERT_FALSE(loaded.Ok()) << c.to;
        EXPECT_EQ(loaded.Error().file, "leaderboard.json");
        EXPECT_EQ(loaded.Error().field, c.field) << loaded.Error().ToString();
    }
}

} // namespace
} // namespace sk
