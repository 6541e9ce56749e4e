/*
 * Tests loading of the level folder in two ways. The LevelFolder fixture copies the shipped files
 * to a temporary folder, where tests overwrite or delete one and compare the error with the file
 * and field it should name. The ShippedLevels tests read data/levels in place, without changing
 * it, and check its content: the authoring rules, and the stacking of stands and shelves through
 * IsCovered, a separate geometric model with a test of its own. The working directory must contain
 * data/levels.
 */
#include "levels/LevelCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>

namespace sk {
namespace {

namespace fs = std::filesystem;

const fs::path ShippedLevels = "data/levels";

// A copy of the shipped level folder in a temporary folder, to break on purpose.
class LevelFolder : public testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep test programs that run at the same time out of each
        // other's folders.
        _folder = fs::temp_directory_path() /
                  ("sk_level_catalog_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(::getpid()));
        // Tests with a table of cases call SetUp again for every case, so it must work on a folder
        // that already exists and bring back the shipped state.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        for (const auto& entry : fs::directory_iterator(ShippedLevels)) {
            if (entry.path().extension() == ".json") fs::copy_file(entry.path(), _folder / entry.path().filename());
        }
    }
    void TearDown() override { fs::remove_all(_folder); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_folder / name, std::ios::trunc) << text;
    }
    std::string Read(const std::string& name) const {
        std::ostringstream text;
        // The temporary stream lives until the end of this statement, so its buffer is still valid
        // while it is copied.
        text << std::ifstream(_folder / name).rdbuf();
        return text.str();
    }
    // Forward slashes, to match the way paths are written in the catalog's file names and error
    // messages.
    std::string File(const std::string& name) const { return (_folder / name).generic_string(); }
    // Returns the word "loaded" on success, so a case that should fail but does not shows up as a
    // plain text mismatch.
    std::string LoadError() const {
        auto catalog = LevelCatalog::Load(_folder);
        return catalog.Ok() ? "loaded" : catalog.Error().ToString();
    }

    fs::path _folder;
};

TEST_F(LevelFolder, LoadsTheListedLevelsInListOrder) {
    // Level1.json is listed twice, at positions 1 and 7. Eight levels must come out, with those
    // two equal: the list is neither sorted nor stripped of duplicates.
    Write("levels.json", R"({"levels": ["Level7.json", "Level1.json", "Level2.json", "Level3.json",
                                        "Level4.json", "Level5.json", "Level6.json", "Level1.json"]})");
    auto catalog = LevelCatalog::Load(_folder);
    ASSERT_TRUE(catalog.Ok()) << catalog.Error().ToString();
    const auto& levels = catalog.Value().Levels();
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(catalog.Value().Files()[0], File("Level7.json"));
    EXPECT_EQ(catalog.Value().Files()[1], File("Level1.json"));
    EXPECT_EQ(levels[1], levels[7]);
    EXPECT_NE(levels[0], levels[1]);
}

TEST_F(LevelFolder, ReportsTheFirstProblemWithFileAndField) {
    // Holds six names, one short of the minimum of 7. The first case uses them alone; the four
    // after it append a seventh entry, which is why the errors about an entry name levels[6].
    const std::string seven = R"("Level1.json", "Level2.json", "Level3.json", "Level4.json", "Level5.json", "Level6.json")";
    struct Case {
        std::string file;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"levels.json", R"({"levels": [)" + seven + "]}",
         File("levels.json") + ": levels: lists 6 levels; the game needs at least 7"},
        {"levels.json", R"({"levels": [)" + seven + R"(, "Level0.json"]})", File("Level0.json") + ": file not found"},
        {"levels.json", R"({"levels": [)" + seven + R"(, 7]})",
         File("levels.json") + ": levels[6]: expected a text, found a number (7)"},
        {"levels.json", R"({"levels": [)" + seven + R"(, "../Level7.json"]})",
         File("levels.json") + ": levels[6]: \"../Level7.json\" is not the name of a .json file in the level folder"},
        {"levels.json", R"({"levels": [)" + seven + R"(, "Level7.txt"]})",
         File("levels.json") + ": levels[6]: \"Level7.txt\" is not the name of a .json file in the level folder"},
        {"levels.json", R"(["Level1.json"])", File("levels.json") + ": expected an object, found an array"},
        {"levels.json", "{\"levels\": [\n", File("levels.json") + ": levels[0]: bad JSON: parse error at line 2, column 1: "},
        {"Level3.json", "", File("Level3.json") + ": bad JSON: parse error at line 1, column 1: "},
    };
    for (const Case& c : cases) {
        // Brings back the shipped files, so the damage done by the previous case cannot cause this
        // one's error.
        SetUp();
        Write(c.file, c.text);
        const std::string error = LoadError();
        // Only the beginning is compared, because the messages for bad JSON go on with the
        // parser's own wording after the position.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
}

TEST_F(LevelFolder, ReportsBadLevelRecordsByTheirPath) {
    struct Case {
        std::string from;
        std::string to;
        std::string error;
    };
    // Level3's third stand is (Mint, White) and the level starts with Pink.
    const Case cases[] = {
        {"\"firstColorType\": 7", "\"firstColorType\": 12",
         ": rollerHolderDataList[2].firstColorType: 12 is not a colour (0 to 9)"},
        {"\"secondColorType\": 8,\n      \"position\": [0.0", "\"secondColorType\": -1,\n      \"position\": [0.0",
         ": rollerHolderDataList[2].secondColorType: -1 is not a colour (0 to 9)"},
        {"\"levelStartingColorType\": 4", "\"levelStartingColorType\": 10",
         ": levelStartingColorType: 10 is not a colour (0 to 9)"},
        {"\"cameraMoveDataList\": [\n    {\n      \"cameraPosY\": 0.0\n    }\n  ]", "\"cameraMoveDataList\": []",
         ": cameraMoveDataList: a level needs at least one camera entry"},
        {"\"hasFingerTutorial\": false", "\"hasFingerTutorial\": true",
         ": rollerHoldersToShowPositions: hasFingerTutorial needs at least one hand position"},
        {"\"rollerHolderCount\": 7", "\"rollerHolderCount\": true",
         ": rollerHolderCount: expected a whole number, found a boolean (true)"},
        // Values of the right type that would break play are refused by the level limits.
        {"\"rollerHolderCount\": 7", "\"rollerHolderCount\": -7", ": rollerHolderCount: is -7; a level allows 1 to 7"},
        {"\"spawnNewRollerCount\": 0", "\"spawnNewRollerCount\": 2147483647",
         ": spawnNewRollerCount: is 2147483647; a level allows 0 to 99"},
    };
    for (const Case& c : cases) {
        SetUp();
        std::string text = Read("Level3.json");
        // The first occurrence is the one replaced, so the first match of a pattern must be the
        // field named in the error. The check below fails if Level3.json is edited and a pattern
        // no longer occurs.
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        Write("Level3.json", text.replace(at, c.from.size(), c.to));
        EXPECT_EQ(LoadError(), File("Level3.json") + c.error);
    }
}

TEST_F(LevelFolder, MissingListOrLimitsAreReported) {
    fs::remove(_folder / "level_check.json");
    EXPECT_EQ(LoadError(), File("level_check.json") + ": file not found");
    // Both files are gone now, and the error names the list, so a missing list is reported ahead
    // of missing limits.
    fs::remove(_folder / "levels.json");
    EXPECT_EQ(LoadError(), File("levels.json") + ": file not found");
}

TEST(ShippedLevels, LoadWithoutAuthoringProblems) {
    auto catalog = LevelCatalog::Load(ShippedLevels);
    ASSERT_TRUE(catalog.Ok()) << catalog.Error().ToString();
    EXPECT_GE(catalog.Value().Levels().size(), static_cast<std::size_t>(LevelCatalog::MinimumLevelCount));
    EXPECT_EQ(catalog.Value().Files()[0], "data/levels/Level1.json");

    auto rules = LevelCheckRules::Load(ShippedLevels / "level_check.json");
    ASSERT_TRUE(rules.Ok()) << rules.Error().ToString();
    // A catalog can load and still have findings here, since these checks are not part of Load.
    // Each finding becomes its own failure, so one run shows them all.
    for (const DataError& problem : catalog.Value().CheckLevels(rules.Value())) ADD_FAILURE() << problem.ToString();
}

// The stacking conventions of data/levels/README.md: a stand's collider is 2 units on a
// side around its position, and the cover test reaches 2 units above its top.
constexpr float StandHalfSize = 1.0f;
constexpr float CoverReach = 2.0f;

// Intervals given by centre and half size. The comparison is strict, so boxes that merely touch do
// not overlap: stands 2 apart in x count as side by side.
bool Overlaps(float a, float aHalf, float b, float bHalf) { return std::abs(a - b) < aHalf + bHalf; }

// A stand is covered when another box overlaps it in x and z and has its underside between the
// stand's top and 2 units above, both ends included. For a stand at y 0 the top is 1, so
// undersides from 1 to 3 count: a stand at y 3 has its underside at 2 and covers it, one at y 6
// has it at 5 and does not. Wall scale is the full size, hence the halving.
bool IsCovered(const LevelData& level, std::size_t index) {
    const glm::vec3 p = level.rollerHolderDataList[index].position;
    const float top = p.y + StandHalfSize;
    const auto blocks = [&](const glm::vec3& centre, const glm::vec3& half) {
        const float bottom = centre.y - half.y;
        return Overlaps(p.x, StandHalfSize, centre.x, half.x) && Overlaps(p.z, StandHalfSize, centre.z, half.z) &&
               bottom >= top && bottom <= top + CoverReach;
    };
    for (std::size_t i = 0; i < level.rollerHolderDataList.size(); ++i) {
        if (i != index && blocks(level.rollerHolderDataList[i].position, glm::vec3(StandHalfSize))) return true;
    }
    return std::any_of(level.levelWallDataList.begin(), level.levelWallDataList.end(),
                       [&](const LevelWallData& wall) { return blocks(wall.position, wall.scale * 0.5f); });
}

TEST(ShippedLevels, FollowTheStackingConventions) {
    auto catalog = LevelCatalog::Load(ShippedLevels);
    ASSERT_TRUE(catalog.Ok()) << catalog.Error().ToString();
    const auto& levels = catalog.Value().Levels();
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const LevelData& level = levels[l];
        const std::string& file = catalog.Value().Files()[l];
        // Starting from 0 rather than from the first stand means that a level whose stands are all
        // below 0 must have a start height of 0, the same rule as in LevelCapture.
        float highest = 0.0f;
        for (std::size_t i = 0; i < level.rollerHolderDataList.size(); ++i) {
            const RollerHolderData& stand = level.rollerHolderDataList[i];
            EXPECT_EQ(stand.enableToPick, !IsCovered(level, i)) << file << " stand " << i;
            highest = std::max(highest, stand.position.y);
        }
        EXPECT_EQ(level.levelStartingHeight, highest) << file;
        EXPECT_EQ(level.currentCameraMoveDataIndex, 0) << file;
        EXPECT_EQ(level.hasMultiplerFloors, level.cameraMoveDataList.size() > 1) << file;
        for (const glm::vec3& hand : level.rollerHoldersToShowPositions) {
            // Positions are compared exactly, so a hand position must repeat the stand's
            // coordinates digit for digit.
            EXPECT_TRUE(std::any_of(level.rollerHolderDataList.begin(), level.rollerHolderDataList.end(),
                                    [&](const RollerHolderData& s) { return s.position == hand && s.enableToPick; }))
                << file << ": the hand must start over a free stand";
        }
    }
}

TEST(ShippedLevels, CoverTestModelSeesStandsAndShelvesAbove) {
    LevelData level;
    level.rollerHolderDataList = {{ColorTypes::Red, ColorTypes::Red, glm::vec3(0, 0, 0)},
                                  {ColorTypes::Red, ColorTypes::Red, glm::vec3(0, 3, 0)},
                                  {ColorTypes::Red, ColorTypes::Red, glm::vec3(3, 0, 0)},
                                  {ColorTypes::Red, ColorTypes::Red, glm::vec3(-3, 0, 0)}};
    // The first shelf has its underside at 2.5 - 0.25 = 2.25, within 1 to 3, so it covers the
    // stand at x 3. The second has it at 4.25, too high for the stand at x -3. Neither reaches the
    // stands at x 0, as their centres are 3 apart and the half sizes add up to 2.
    level.levelWallDataList = {{glm::vec3(3, 2.5f, 0), glm::vec3(2, 0.5f, 3)}, {glm::vec3(-3, 4.5f, 0), glm::vec3(2, 0.5f, 3)}};
    EXPECT_TRUE(IsCovered(level, 0));
    EXPECT_FALSE(IsCovered(level, 1));
    EXPECT_TRUE(IsCovered(level, 2));
    EXPECT_FALSE(IsCovered(level, 3));
}

} // namespace
} // namespace sk
