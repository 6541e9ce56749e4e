/*
 * Checks the JSON form of a level record in both directions: text from Write is read back by
 * Parse, and files from Save are read back by Load. Most tests start from the one filled record of
 * SampleLevel. The error test breaks one spot of its written text with Replace and compares the
 * reported message. The shipped levels are found by a relative path, so the tests have to run from
 * the folder that holds data. The tests that touch the disk for writing use a temporary folder of
 * their own.
 */
#include "levels/LevelDataJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace sk {
namespace {

// A record that sets every stored field to something other than its default.
LevelData SampleLevel() {
    LevelData level;
    // The bad-record cases search for these values as text, so a change here has to be matched
    // there. Indigo is written as 9 and Blue as 0, and only the second stand is wild, which is why
    // those cases expect rollerHolderDataList[1] for firstColorType and isWild.
    level.rollerHolderDataList = {
        {ColorTypes::Yellow, ColorTypes::Blue, glm::vec3(-3.0f, 0.0f, 0.0f), true, false, false},
        {ColorTypes::Indigo, ColorTypes::Mint, glm::vec3(0.1f, 3.0f, -22.99f), false, true, true},
    };
    level.spawnNewRollerCount = 2;
    level.levelWallDataList = {{glm::vec3(0.0f, -1.5f, 0.0f), glm::vec3(10.0f, 0.5f, 3.0f)}};
    level.levelStartingHeight = 3.0f;
    level.rollerHolderCount = 2;
    level.hasMultiplerFloors = true;
    level.cameraMoveDataList = {{0.0f}, {-15.0f}};
    level.currentCameraMoveDataIndex = 1;
    level.levelStartingColorType = ColorTypes::Blue;
    level.hasFingerTutorial = true;
    level.showReversedRollers = true;
    level.hasTextTutorial = true;
    level.fingerShowAmount = 3;
    // Callables have no JSON form. Write leaves this field out and equality ignores it, so the
    // round trip still compares equal although the record read back has no callables.
    level.rollerHoldersToShow = {[] { return glm::vec3(7.0f); }};
    // This is also the position of the first stand. Replace changes the first match, so a case
    // that searches for the bare vector hits the stand, while the case for this list includes the
    // field name in its search.
    level.rollerHoldersToShowPositions = {glm::vec3(-3.0f, 0.0f, 0.0f)};
    // The quotes inside the text force Write to escape them and Parse to undo it.
    level.levelTutorialText = "Tap the \"blue\" spool";
    level.revealSpawner = true;
    level.rainbowTutorial = true;
    return level;
}

// Changes the first occurrence of the text only. When it is not found, the test is marked as
// failed and the text comes back unchanged, so a case that no longer fits the written layout
// cannot pass unnoticed.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a string.
    EXPECT_NE(at, std::string::npos) << "fixture text lacks " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelDataJson, RoundTripKeepsEveryStoredField) {
    const LevelData level = SampleLevel();
    const std::string text = LevelDataJson::Write(level);
    auto read = LevelDataJson::Parse(text, "Level.json");
    ASSERT_TRUE(read.Ok()) << read.Error().ToString();
    EXPECT_EQ(read.Value(), level);
    // Writing the read record again also checks the text itself, which comparing records alone
    // would not do.
    EXPECT_EQ(LevelDataJson::Write(read.Value()), text);
}

TEST(LevelDataJson, WritesStoredFieldsInRecordOrder) {
    const std::string text = LevelDataJson::Write(SampleLevel());
    const std::vector<std::string> topLevel = {
        "rollerHolderDataList", "spawnNewRollerCount", "levelWallDataList", "levelStartingHeight",
        "rollerHolderCount", "hasMultiplerFloors", "cameraMoveDataList", "currentCameraMoveDataIndex",
        "levelStartingColorType", "hasFingerTutorial", "showReversedRollers", "hasTextTutorial",
        "fingerShowAmount", "rollerHoldersToShowPositions", "levelTutorialText", "revealSpawner", "rainbowTutorial"};
    const std::vector<std::string> stand = {"firstColorType", "secondColorType", "position",
                                            "enableToPick",   "isWild",          "startWithoutSleeve"};
    // Each search starts at the previous hit, so a name that stands before its predecessor is not
    // found. The line break and the exact indent tie a name to its depth: two spaces for fields of
    // the level, six for fields of an entry in a list.
    const auto expectInOrder = [&text](const std::vector<std::string>& names, const std::string& indent) {
        std::size_t last = 0;
        for (const std::string& name : names) {
            const auto at = text.find("\n" + indent + "\"" + name + "\": ", last);
            // A failed ASSERT leaves only this lambda, so the remaining checks of the test still
            // run.
            ASSERT_NE(at, std::string::npos) << name << " missing or out of order";
            last = at;
        }
    };
    expectInOrder(topLevel, "  ");
    expectInOrder(stand, "      ");
    expectInOrder({"position", "scale"}, "      ");
    // The closing quote matters: without it the search would match rollerHoldersToShowPositions,
    // which is stored.
    EXPECT_EQ(text.find("\"rollerHoldersToShow\""), std::string::npos);
    // Vectors on one line, floats in their shortest form, colours as numbers.
    EXPECT_NE(text.find("\"position\": [0.1, 3.0, -22.99]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"firstColorType\": 9,"), std::string::npos);
    EXPECT_NE(text.find("\"levelTutorialText\": \"Tap the \\\"blue\\\" spool\""), std::string::npos);
    EXPECT_EQ(text.substr(0, 2), "{\n");
    // The text ends with a line break after the last brace.
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
}

TEST(LevelDataJson, ReportsEachKindOfBadRecordWithFileAndField) {
    const std::string good = LevelDataJson::Write(SampleLevel());
    // Each pair holds a broken text and the message expected after the file name. For example,
    // turning firstColorType 9 into 10 touches Indigo, the first colour of the second stand, so
    // the message names rollerHolderDataList[1]. An empty message marks the one case whose wording
    // is checked only in part.
    const std::pair<std::string, std::string> cases[] = {
        {Replace(good, "\"spawnNewRollerCount\": 2", "\"spawnNewRollerCount\": \"2\""),
         "spawnNewRollerCount: expected a whole number, found a text (\"2\")"},
        {Replace(good, "\"firstColorType\": 9", "\"firstColorType\": 10"),
         "rollerHolderDataList[1].firstColorType: 10 is not a colour (0 to 9)"},
        {Replace(good, "\"levelStartingColorType\": 0", "\"levelStartingColorType\": -1"),
         "levelStartingColorType: -1 is not a colour (0 to 9)"},
        {Replace(good, "\"secondColorType\": 0", "\"secondColorType\": 1.5"),
         "rollerHolderDataList[0].secondColorType: expected a whole number, found a number (1.5)"},
        {Replace(good, "\"isWild\": true", "\"isWild\": 1"),
         "rollerHolderDataList[1].isWild: expected a boolean (true or false), found a number (1)"},
        {Replace(good, "[10.0, 0.5, 3.0]", "[10.0, 0.5]"),
         "levelWallDataList[0].scale: expected an array of 3 numbers, found an array"},
        {Replace(good, "[-3.0, 0.0, 0.0]", "[-3.0, \"0\", 0.0]"),
         "rollerHolderDataList[0].position[1]: expected a number, found a text (\"0\")"},
        {Replace(good, "\"fingerShowAmount\": 3", "\"fingerShowAmount\": 3000000000"),
         "fingerShowAmount: 3000000000 is not a 32-bit whole number (-2147483648 to 2147483647)"},
        {Replace(good, "\"levelStartingHeight\": 3.0", "\"levelStartingHeight\": 1e39"),
         "levelStartingHeight: 1e+39 is too large for a 32-bit float"},
        {Replace(good, ",\n  \"rainbowTutorial\": true", ""), "rainbowTutorial: missing field"},
        {Replace(good, "\"cameraMoveDataList\": [\n    {\n      \"cameraPosY\": 0.0\n    },\n    {\n      "
                       "\"cameraPosY\": -15.0\n    }\n  ]",
                 "\"cameraMoveDataList\": []"),
         "cameraMoveDataList: a level needs at least one camera entry"},
        {Replace(good, "\"rollerHoldersToShowPositions\": [\n    [-3.0, 0.0, 0.0]\n  ]",
                 "\"rollerHoldersToShowPositions\": []"),
         "rollerHoldersToShowPositions: hasFingerTutorial needs at least one hand position"},
        {Replace(good, "\"levelWallDataList\": [", "\"levelWallDataList\": {"), ""},
        // Numbers beyond any type and deep nesting are refused while parsing, not thrown.
        {Replace(good, "[-3.0, 0.0, 0.0]", "[-3.0, 1e400, 0.0]"),
         "rollerHolderDataList[0].position[1]: bad JSON: number overflow parsing '1e400'"},
        {Replace(good, "\"spawnNewRollerCount\": 2", "\"spawnNewRollerCount\": -1e400"),
         "spawnNewRollerCount: bad JSON: number overflow parsing '-1e400'"},
        {Replace(good, "\"levelTutorialText\": \"", "\"levelTutorialText\": " + std::string(100000, '[') + "\""),
         "arrays and objects nested deeper than 64 levels"},
    };
    for (const auto& [text, message] : cases) {
        auto read = LevelDataJson::Parse(text, "data/levels/Level3.json");
        // The expected message is printed here because the cases have no names of their own.
        ASSERT_FALSE(read.Ok()) << message;
        // The list opened with a brace instead of a bracket is a syntax error. Its message carries
        // a line number and the parser's own details, so only the field and the beginning of the
        // message are compared.
        if (message.empty()) {
            EXPECT_EQ(read.Error().field, "levelWallDataList");
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test: the result is 0 on a match and npos otherwise.
            EXPECT_EQ(read.Error().message.rfind("bad JSON: parse error at line ", 0), 0u) << read.Error().message;
        } else {
            EXPECT_EQ(read.Error().ToString(), "data/levels/Level3.json: " + message);
        }
    }
}

TEST(LevelDataJson, FingerTutorialOffNeedsNoHandPositions) {
    LevelData level = SampleLevel();
    level.hasFingerTutorial = false;
    // The same empty list is refused while hasFingerTutorial is set, so the flag has to be cleared
    // first.
    level.rollerHoldersToShowPositions.clear();
    // A level without walls is valid, whereas an empty cameraMoveDataList is refused.
    level.levelWallDataList.clear();
    auto read = LevelDataJson::Parse(LevelDataJson::Write(level), "Level.json");
    ASSERT_TRUE(read.Ok()) << read.Error().ToString();
    EXPECT_TRUE(read.Value().levelWallDataList.empty());
}

TEST(LevelDataJson, ShippedLevelFilesAreInWrittenForm) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data/levels")) {
        const std::string name = entry.path().filename().string();
        // The folder holds other JSON too, such as level_check.json. The prefix test is
        // case-sensitive, so that file is skipped and only names that begin with a capital "Level"
        // are parsed.
        if (name.rfind("Level", 0) != 0 || entry.path().extension() != ".json") continue;
        ++files;
        std::ostringstream text;
        // Streaming the buffer copies the file as it is, including spaces and line breaks, which
        // the comparison below depends on.
        text << std::ifstream(entry.path()).rdbuf();
        auto read = LevelDataJson::Parse(text.str(), name);
        ASSERT_TRUE(read.Ok()) << read.Error().ToString();
        // A shipped file has to equal its written form character for character. One edited by hand
        // with other spacing or another spelling of a number fails here even if its values are
        // right.
        EXPECT_EQ(LevelDataJson::Write(read.Value()), text.str()) << name << " would change when saved";
    }
    // Without this the test would pass when no file name matched and the loop checked nothing.
    EXPECT_GT(files, 0);
}

class LevelDataJsonFiles : public testing::Test {
protected:
    void SetUp() override {
        // The test name and the process id together keep tests that run at the same time out of
        // each other's folders.
        _folder = std::filesystem::temp_directory_path() /
                  ("sk_level_json_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(::getpid()));
        // Clears what an interrupted run with the same name and id may have left; a folder that
        // does not exist is no error.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
};

TEST_F(LevelDataJsonFiles, SavedFileLoadsBackAndLeavesNoTemporary) {
    const std::filesystem::path path = _folder / "Level1.json";
    // Save returns an optional error, so nullopt means success.
    ASSERT_EQ(LevelDataJson::Save(SampleLevel(), path), std::nullopt);
    auto read = LevelDataJson::Load(path);
    ASSERT_TRUE(read.Ok()) << read.Error().ToString();
    EXPECT_EQ(read.Value(), SampleLevel());
    // A default-constructed directory iterator is the end, so the distance is the number of
    // entries. One entry means that only Level1.json is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(LevelDataJsonFiles, FailedSaveAndMissingFileAreReported) {
    // The folder "missing" is never created, so neither writing nor reading can succeed, and Save
    // is expected to report this instead of creating the folder.
    const std::filesystem::path nowhere = _folder / "missing" / "Level1.json";
    const auto saved = LevelDataJson::Save(SampleLevel(), nowhere);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->file, nowhere.generic_string());
    auto read = LevelDataJson::Load(nowhere);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.Error().ToString(), nowhere.generic_string() + ": file not found");
}

} // namespace
} // namespace sk
