/*
 * Checks how GameSettings is read from JSON: the shipped configuration, the mapping of names to
 * fields, and the error texts. Load takes a path and Parse takes text plus a file name used in
 * messages; both return a result that is tested with Ok() before its Value() or Error() is read.
 * The failing inputs are mostly made by editing one complete text, AllOn, so each differs from
 * good input in a single place.
 */
#include "game_flow/GameSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

// The spacing matters: a test below searches this text for exact pieces, such as the gem switch
// with one space after its colon. If a piece isn't found, erase or replace gets npos and throws
// std::out_of_range.
const char* const AllOn = R"({
  "isLeaderboardActive": true, "isNotificationActive": true, "isWheelOfFortuneActive": true,
  "isBottomMenuActive": true, "isDailyRewardActive": true, "isRatingActive": true,
  "isLoginRewardActive": true, "isGemActive": true, "isLocalizationActive": true,
  "isAudioServiceActive": true, "isBGMEnabled": true, "checkInternetConnection": true, "handActive": true
})";

// The desktop build has every player feature, no connection check, and no on-screen hand
// cursor (the window already shows the system pointer; the hand is for recording touch play).
TEST(GameSettings, DesktopBuildHasEveryFeatureAndNoConnectionCheck) {
    auto settings = GameSettings::Load("data/config/settings.json");
    ASSERT_TRUE(settings.Ok()) << settings.Error().ToString();
    GameSettings expected;
    expected.isLeaderboardActive = expected.isNotificationActive = expected.isWheelOfFortuneActive = true;
    expected.isBottomMenuActive = expected.isDailyRewardActive = expected.isRatingActive = true;
    expected.isLoginRewardActive = expected.isGemActive = expected.isLocalizationActive = true;
    expected.isAudioServiceActive = expected.isBGMEnabled = true;
    expected.checkInternetConnection = expected.handActive = false;
    // Compares the whole struct, so changing a switch in the shipped file means changing the
    // expectation here as well.
    EXPECT_EQ(settings.Value(), expected);
}

TEST(GameSettings, EachSwitchIsReadUnderItsOwnName) {
    const char* names[] = {"isLeaderboardActive",  "isNotificationActive", "isWheelOfFortuneActive",
                           "isBottomMenuActive",   "isDailyRewardActive",  "isRatingActive",
                           "isLoginRewardActive",  "isGemActive",          "isLocalizationActive",
                           "isAudioServiceActive", "isBGMEnabled",         "checkInternetConnection",
                           "handActive"};
    // Entry i must be the field for names[i]; the loops below rely on the two arrays running in
    // parallel. A new switch needs an entry in both, and one in AllOn.
    bool GameSettings::*fields[] = {
        &GameSettings::isLeaderboardActive,  &GameSettings::isNotificationActive, &GameSettings::isWheelOfFortuneActive,
        &GameSettings::isBottomMenuActive,   &GameSettings::isDailyRewardActive,  &GameSettings::isRatingActive,
        &GameSettings::isLoginRewardActive,  &GameSettings::isGemActive,          &GameSettings::isLocalizationActive,
        &GameSettings::isAudioServiceActive, &GameSettings::isBGMEnabled,         &GameSettings::checkInternetConnection,
        &GameSettings::handActive};
    // One switch is off in each pass. With all values equal, two fields read under each other's
    // names would go unnoticed.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // Every switch on except names[i].
        std::string text = "{";
        for (std::size_t j = 0; j < std::size(names); ++j) {
            // The first name gets no comma before it. For i = 1 the text begins
            // {"isLeaderboardActive": true, "isNotificationActive": false and goes on with true
            // for the rest.
            text.append(j ? ", \"" : "\"").append(names[j]).append(i == j ? "\": false" : "\": true");
        }
        text += "}";
        auto settings = GameSettings::Parse(text, "s.json");
        ASSERT_TRUE(settings.Ok()) << settings.Error().ToString();
        for (std::size_t j = 0; j < std::size(fields); ++j) {
            // Expects false only where the field's index matches the switch that is off, so a
            // swapped pair fails in both of its passes.
            EXPECT_EQ(settings.Value().*fields[j], i != j) << names[i] << " off, reading " << names[j];
        }
    }
}

TEST(GameSettings, ReportsMissingOrMistypedSwitches) {
    std::string withoutHand = AllOn;
    // The leading comma is part of the piece, so what remains after the erase is still valid JSON
    // and the error is about the field, not the syntax.
    const std::string hand = ", \"handActive\": true";
    withoutHand.erase(withoutHand.find(hand), hand.size());
    std::string numeric = AllOn;
    const std::string gem = "\"isGemActive\": true";
    // A 1 in place of true must be refused, not converted to a boolean.
    numeric.replace(numeric.find(gem), gem.size(), "\"isGemActive\": 1");
    const std::pair<std::string, std::string> cases[] = {
        {withoutHand, "s.json: handActive: missing field"},
        {numeric, "s.json: isGemActive: expected a boolean (true or false), found a number (1)"},
        {"[true]", "s.json: expected an object, found an array"},
        {"{\"isLeaderboardActive\": true,}", ""},
    };
    // An empty message marks the case with a trailing comma, where only the start of the error is
    // compared because the rest comes from the JSON parser.
    for (const auto& [text, message] : cases) {
        auto settings = GameSettings::Parse(text, "s.json");
        ASSERT_FALSE(settings.Ok()) << text;
        if (message.empty()) {
            // rfind with position 0 can match only at the start, so a result of 0 means the text
            // begins with this prefix.
            EXPECT_EQ(settings.Error().ToString().rfind("s.json: bad JSON: parse error at line 1", 0), 0u)
                << settings.Error().ToString();
        } else {
            EXPECT_EQ(settings.Error().ToString(), message);
        }
    }
}

TEST(GameSettings, MissingFileIsReported) {
    auto settings = GameSettings::Load("no/such/settings.json");
    ASSERT_FALSE(settings.Ok());
    EXPECT_EQ(settings.Error().ToString(), "no/such/settings.json: file not found");
}

} // namespace
} // namespace sk
