/*
 * Checks how phrases are looked up, first in small tables written to a temporary folder, then in
 * the real tables of the data folder. A lookup tries the chosen language, then English, then the
 * caller's fallback, and last returns the phrase itself. Tests that count log lines open a
 * LogCapture before they build the JsonLocalization, so lines logged during construction count
 * too.
 */
#include "platform/JsonLocalization.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace sk::platform {
namespace {

using testing::LogCapture;
using testing::TempDir;
using testing::WriteText;

class JsonLocalizationTest : public ::testing::Test {
protected:
    // The member dir is constructed before this body runs. German lacks "Only English" and holds a
    // number under "Bad", French breaks off after a comma and cannot be parsed, and there is no
    // Spanish table.
    JsonLocalizationTest() {
        WriteText(dir / "en.json", R"({"You": "You", "Settings": "Settings", "Only English": "English text"})");
        WriteText(dir / "de.json", R"({"You": "Du", "Settings": "Einstellungen", "Bad": 3})");
        WriteText(dir / "fr.json", R"({"You": "Toi", )");
    }
    TempDir dir;
};

TEST_F(JsonLocalizationTest, FallsBackFromLanguageToEnglishToFallbackToName) {
    LogCapture log;
    JsonLocalization texts(dir.Path(), "de");
    EXPECT_EQ(texts.Language(), "de");
    EXPECT_EQ(texts.GetText("You", "You"), "Du");
    EXPECT_EQ(texts.GetText("Only English", "x"), "English text");
    EXPECT_EQ(texts.GetText("Unknown", "Fallback"), "Fallback");
    EXPECT_EQ(texts.GetText("Unknown"), "Unknown");
    // The German entry is the number 3, not a text, and English has no "Bad", so the lookup goes
    // on to the caller's fallback.
    EXPECT_EQ(texts.GetText("Bad", "skipped"), "skipped");
    // The unknown phrases looked up above must not add lines of their own.
    EXPECT_EQ(log.Problems().size(), 1u) << "one line for the skipped entry";

    ASSERT_TRUE(texts.SetLanguage("en"));
    EXPECT_EQ(texts.GetText("You"), "You");
    EXPECT_EQ(texts.GetText("Settings"), "Settings");
}

TEST_F(JsonLocalizationTest, MissingOrBrokenTablesLogOnceAndUseFallbacks) {
    // The French file exists but does not parse; the Spanish one does not exist. Either way the
    // requested code stays the current language.
    for (const char* language : {"fr", "es"}) {
        LogCapture log;
        JsonLocalization texts(dir.Path(), language);
        EXPECT_EQ(texts.Language(), language);
        // With "?" as the fallback, the answer "You" can only come from the English table.
        EXPECT_EQ(texts.GetText("You", "?"), "You") << "English stands in";
        EXPECT_EQ(log.Problems().size(), 1u) << language;
    }
    LogCapture log;
    JsonLocalization none(dir / "missing", "de");
    EXPECT_EQ(none.GetText("You", "You"), "You");
    EXPECT_EQ(none.GetText("Settings"), "Settings");
    EXPECT_EQ(log.Problems().size(), 2u) << "one line for each missing table";
}

TEST_F(JsonLocalizationTest, LanguageCodesCannotNameOtherFiles) {
    // This table lies one folder above the others, where "../evil" would lead if the code were
    // simply joined to the folder.
    WriteText(dir.Path().parent_path() / "evil.json", R"({"You": "pwned"})");
    JsonLocalization texts(dir.Path(), "de");
    for (const char* code : {"../evil", "/etc/passwd", "", "d", "deutsch", "de/../../evil", "e\nl"}) {
        EXPECT_FALSE(texts.SetLanguage(code)) << code;
    }
    // A refused code leaves both the language and its loaded texts as they were.
    EXPECT_EQ(texts.Language(), "de");
    EXPECT_EQ(texts.GetText("You"), "Du");
    // A system locale name is accepted: letter case is ignored and the part from the underscore on
    // is dropped.
    EXPECT_TRUE(texts.SetLanguage("DE_at.UTF-8"));
    EXPECT_EQ(texts.Language(), "de");
    std::filesystem::remove(dir.Path().parent_path() / "evil.json");
}

// The shipped tables: every German phrase exists in English and the other way
// round, and every text is filled in.
TEST(JsonLocalizationData, ShippedTablesCoverTheSamePhrases) {
    const std::filesystem::path folder = testing::DataDir() / "localization";
    const auto load = [&](const char* language) {
        return nlohmann::json::parse(testing::ReadText(folder / (std::string(language) + ".json")));
    };
    const nlohmann::json english = load("en");
    const nlohmann::json german = load("de");
    ASSERT_TRUE(english.is_object());
    for (const char* phrase : {"You", "Tap to start", "Level", "Settings", "Continue", "Retry", "Skip",
                               "No connection", "Loading...", "Free", "Ready", "Mission Completed"}) {
        EXPECT_TRUE(english.contains(phrase)) << phrase;
    }
    for (const auto& [phrase, text] : english.items()) {
        // This must stop the test, because reading an absent key from a const json object with []
        // is undefined.
        ASSERT_TRUE(german.contains(phrase)) << phrase;
        EXPECT_FALSE(german[phrase].get<std::string>().empty()) << phrase;
        EXPECT_FALSE(text.get<std::string>().empty()) << phrase;
    }
    // The loop shows that German has every English phrase; equal sizes then rule out extra German
    // ones.
    EXPECT_EQ(german.size(), english.size());

    LogCapture log;
    JsonLocalization texts(folder, "de");
    EXPECT_EQ(texts.GetText("You", "You"), "Du");
    EXPECT_EQ(texts.GetText("No connection"), "Keine Verbindung");
    EXPECT_TRUE(log.Problems().empty());
}

} // namespace
} // namespace sk::platform
