/*
 * Runs the editor's capture step on level files and checks what comes out: the record it writes,
 * the messages it prints and the exit code it returns. The fixture gives a test its own scratch
 * folder; a test puts an input there, or names one from the data folder, calls Capture, then loads
 * or reads the output to compare. The last test skips capturing and checks how a level number or a
 * path turns into the file to work on. Shipped data is reached by the relative path "data", so the
 * working directory must hold that folder.
 */
#include "app/EditorCapture.h"

#include "app/AppOptions.h"
#include "levels/LevelData.h"
#include "levels/LevelDataJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace sk {
namespace {

namespace fs = std::filesystem;

// Holds the scratch folder and the two streams that stand in for standard output and error.
class EditorCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder unique, so test processes running side
        // by side don't delete each other's files.
        dir = fs::temp_directory_path() / ("sk_capture_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left; otherwise a stale
        // output file could satisfy or break a check.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the exit code: 0 for success, 1 for the failures tested here. Only the input and
    // output paths vary; the data folder is the shipped one.
    int Capture(const fs::path& in, const fs::path& outFile) {
        AppOptions o;
        o.dataDir = "data";
        o.captureIn = in.string();
        o.captureOut = outFile.string();
        // Emptied before the run, so the streams hold the last capture's messages only. A test
        // that captures twice must check the first message before the second call.
        out.str({});
        err.str({});
        return EditorCapture::Run(o, out, err);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    std::ostringstream out, err;
};

// Both colours are fixed because the capture rules under test depend on position; only the place
// and the claimed pick flag matter.
RollerHolderData Stand(glm::vec3 position, bool enableToPick) {
    RollerHolderData data;
    data.position = position;
    data.enableToPick = enableToPick;
    data.firstColorType = ColorTypes::Red;
    data.secondColorType = ColorTypes::Green;
    return data;
}

TEST_F(EditorCaptureTest, AppliesTheCaptureRulesAndKeepsTheDesignersFields) {
    LevelData level;
    // A floor below 0: the covered stand claims to be free, the top one claims to be covered,
    // one sits under a shelf and one beside it.
    level.rollerHolderDataList = {Stand({0, -15, 0}, true), Stand({0, -12, 0}, false), Stand({3, -15, 0}, true),
                                  Stand({-3, -15, 0}, false)};
    level.levelWallDataList = {{{3.0f, -12.5f, 0.0f}, {3.0f, 0.5f, 3.0f}}, {{0.0f, -16.5f, 0.0f}, {10.0f, 0.5f, 3.0f}}};
    // These two values are wrong on purpose: capture must bring the height back to 0 and replace
    // the count of 9 with the 4 stands in the list.
    level.levelStartingHeight = 5.0f;
    level.rollerHolderCount = 9;
    level.cameraMoveDataList = {{0.0f}, {-15.0f}};
    level.hasMultiplerFloors = true;
    level.spawnNewRollerCount = 2;
    level.hasTextTutorial = true;
    level.levelTutorialText = "Kept";
    level.rainbowTutorial = true;
    // Save returns a value that tests false on success, so this stops the test when the input
    // could not be written.
    ASSERT_FALSE(LevelDataJson::Save(level, dir / "in.json"));

    ASSERT_EQ(Capture(dir / "in.json", dir / "out.json"), 0) << err.str();
    EXPECT_NE(out.str().find("Saved out.json"), std::string::npos) << out.str();
    const DataResult<LevelData> captured = LevelDataJson::Load(dir / "out.json");
    ASSERT_TRUE(captured.Ok()) << captured.Error().ToString();
    const LevelData& c = captured.Value();
    ASSERT_EQ(c.rollerHolderDataList.size(), 4u);
    // The flags follow from what lies above. Stand 0 at height -15 has stand 1 at -12 over it, and
    // stand 2 has the shelf at -12.5, so both are covered; stands 1 and 3 have nothing above and
    // become pickable.
    EXPECT_FALSE(c.rollerHolderDataList[0].enableToPick);
    EXPECT_TRUE(c.rollerHolderDataList[1].enableToPick);
    EXPECT_FALSE(c.rollerHolderDataList[2].enableToPick);
    EXPECT_TRUE(c.rollerHolderDataList[3].enableToPick);
    EXPECT_EQ(c.levelStartingHeight, 0.0f);
    EXPECT_EQ(c.rollerHolderCount, 4);
    EXPECT_EQ(c.levelWallDataList, level.levelWallDataList);
    EXPECT_EQ(c.cameraMoveDataList, level.cameraMoveDataList);
    EXPECT_EQ(c.spawnNewRollerCount, 2);
    EXPECT_EQ(c.levelTutorialText, "Kept");
    EXPECT_TRUE(c.rainbowTutorial);
    EXPECT_TRUE(c.hasTextTutorial);
}

TEST_F(EditorCaptureTest, ARecordThatDoesNotLoadWritesNothing) {
    std::ofstream(dir / "in.json") << R"({"rollerHolderDataList": [], "spawnNewRollerCount": 0})";
    // An existing output makes the check stronger: a run that opened the file for writing before
    // it loaded the input would have emptied it.
    std::ofstream(dir / "out.json") << "previous";
    EXPECT_EQ(Capture(dir / "in.json", dir / "out.json"), 1);
    EXPECT_NE(err.str().find("in.json"), std::string::npos) << err.str();
    EXPECT_EQ(Read(dir / "out.json"), "previous");
    EXPECT_EQ(Capture(dir / "missing.json", dir / "other.json"), 1);
    EXPECT_FALSE(fs::exists(dir / "other.json"));
}

TEST_F(EditorCaptureTest, AnOutputThatCannotBeWrittenFails) {
    // The input is a shipped level and the missing parent folder is what makes writing fail, so
    // the error must concern the output.
    EXPECT_EQ(Capture("data/levels/Level1.json", dir / "no_such_folder" / "out.json"), 1);
    EXPECT_NE(err.str().find("cannot be written"), std::string::npos) << err.str();
}

TEST_F(EditorCaptureTest, ALevelNumberNamesTheEntryOfTheLevelList) {
    std::string error;
    // A number is looked up in the level list and resolved inside the levels folder, while text
    // that is a path comes back unchanged.
    EXPECT_EQ(EditorCapture::ResolveLevel("data", "5", error), fs::path("data") / "levels" / "Level5.json");
    EXPECT_EQ(EditorCapture::ResolveLevel("data", "some/where.json", error), fs::path("some/where.json"));
    // Numbers count from 1, so 0 names no entry.
    EXPECT_FALSE(EditorCapture::ResolveLevel("data", "0", error).has_value());
    EXPECT_FALSE(EditorCapture::ResolveLevel("data", "99", error).has_value());
    EXPECT_NE(error.find("no level 99"), std::string::npos) << error;

    // A list entry that reaches outside the level folder is refused.
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "levels.json") << R"({"levels": ["../../etc/passwd.json"]})";
    EXPECT_FALSE(EditorCapture::ResolveLevel(dir, "1", error).has_value());
    EXPECT_NE(error.find("not a plain .json file name"), std::string::npos) << error;
}

} // namespace
} // namespace sk
