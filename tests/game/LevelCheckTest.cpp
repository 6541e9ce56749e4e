/*
 * Tests the two sets of checks on a level record held in memory. CheckLevel compares parts of a
 * record with each other and returns a list of findings, while CheckLevelLimits compares single
 * values with fixed ranges and returns one error or nothing. Most tests start from TwoFloorLevel,
 * which passes both, and change one thing, so the expected message can be traced to that change.
 * The last test reads the shipped rules file from data/levels.
 */
#include "levels/LevelCheck.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// Camera at height c frames down to c - 3.
const LevelCheckRules Rules{-3.0f, {}};

// The last camera entry is at -15 and sees down to -18, so the lowest stand, index 3 at y -15, is
// in view. Tests rely on that index and on the four stands.
LevelData TwoFloorLevel() {
    LevelData level;
    for (const float y : {3.0f, 0.0f, -12.0f, -15.0f}) {
        level.rollerHolderDataList.push_back({ColorTypes::Red, ColorTypes::Blue, glm::vec3(0.0f, y, 0.0f), true});
    }
    level.rollerHolderCount = 4;
    level.hasMultiplerFloors = true;
    level.cameraMoveDataList = {{0.0f}, {-15.0f}};
    return level;
}

TEST(LevelCheck, SoundRecordHasNoFindings) {
    EXPECT_TRUE(CheckLevel(TwoFloorLevel(), "L.json", Rules).empty());
    // No stands and a count of 0 agree with each other, so CheckLevel has nothing to report.
    // Having too few stands is a matter for CheckLevelLimits, which refuses 0.
    LevelData empty;
    empty.cameraMoveDataList = {{0.0f}};
    EXPECT_TRUE(CheckLevel(empty, "L.json", Rules).empty());
}

TEST(LevelCheck, ReportsAStandCountThatDiffersFromTheStands) {
    // One too few, one too many, and the right number with the wrong sign.
    for (const int count : {3, 5, -4}) {
        LevelData level = TwoFloorLevel();
        level.rollerHolderCount = count;
        const auto problems = CheckLevel(level, "data/levels/Level2.json", Rules);
        ASSERT_EQ(problems.size(), 1u) << count;
        EXPECT_EQ(problems[0].ToString(), "data/levels/Level2.json: rollerHolderCount: is " + std::to_string(count) +
                                              " but rollerHolderDataList has 4 stands");
    }
}

TEST(LevelCheck, ReportsAMultiFloorLevelWithTooFewCameraEntries) {
    LevelData level = TwoFloorLevel();
    // With one entry left the view ends at 0 - 3 = -3, far above the lowest stand at -15.
    level.cameraMoveDataList.pop_back();
    auto problems = CheckLevel(level, "L.json", Rules);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(),
              "L.json: cameraMoveDataList: the lowest stand (rollerHolderDataList[3], y -15) lies below the view of "
              "the last camera entry (cameraPosY 0, view down to -3): the level asks for more descents than the "
              "list has entries");

    // A stand just inside the last view is fine, one just below it is not.
    level = TwoFloorLevel();
    // Exactly on the edge, as -15 - 3 = -18, so the bound itself still counts as in view.
    level.rollerHolderDataList[3].position.y = -18.0f;
    EXPECT_TRUE(CheckLevel(level, "L.json", Rules).empty());
    level.rollerHolderDataList[3].position.y = -18.5f;
    EXPECT_EQ(CheckLevel(level, "L.json", Rules).size(), 1u);
}

TEST(LevelCheck, SingleFloorLevelNeverDescendsSoItsCameraListIsNotMeasured) {
    LevelData level = TwoFloorLevel();
    // The stands and the camera list would give a finding on a multi-floor level; this flag alone
    // turns the measurement off.
    level.hasMultiplerFloors = false;
    level.cameraMoveDataList = {{0.0f}};
    EXPECT_TRUE(CheckLevel(level, "L.json", Rules).empty());
}

TEST(LevelCheck, BothFindingsAreReportedTogether) {
    LevelData level = TwoFloorLevel();
    level.rollerHolderCount = 1;
    level.cameraMoveDataList = {{0.0f}};
    const auto problems = CheckLevel(level, "L.json", Rules);
    ASSERT_EQ(problems.size(), 2u);
    // The order is part of the test: the stand count comes before the camera list.
    EXPECT_EQ(problems[0].field, "rollerHolderCount");
    EXPECT_EQ(problems[1].field, "cameraMoveDataList");
}

// A record for each way a level can load yet break play, and the error naming its field.
TEST(LevelLimits, RecordsBeyondTheLimitsAreRefusedNamingTheField) {
    // As the messages below show, these are at most 4 stands, 2 walls, 3 new rollers and a finger
    // amount of 5, then 100 for positions and heights and 50 for wall scale, both taken as plus or
    // minus.
    const LevelLimits limits{4, 2, 3, 5, 100.0f, 50.0f};
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(LevelData&);
        const char* error;
    };
    // 3e38 is still a finite float, so a test for infinity would let it through and only the range
    // catches it. For vectors the message shows the component that is out of range, such as the z
    // of -200 in the last case.
    const Case cases[] = {
        {[](LevelData& l) { l.rollerHolderCount = -1; }, "rollerHolderCount: is -1; a level allows 1 to 4"},
        {[](LevelData& l) { l.rollerHolderCount = 0; }, "rollerHolderCount: is 0; a level allows 1 to 4"},
        {[](LevelData& l) { l.rollerHolderCount = 5; }, "rollerHolderCount: is 5; a level allows 1 to 4"},
        {[](LevelData& l) { l.spawnNewRollerCount = -1; }, "spawnNewRollerCount: is -1; a level allows 0 to 3"},
        {[](LevelData& l) { l.spawnNewRollerCount = 2147483647; },
         "spawnNewRollerCount: is 2147483647; a level allows 0 to 3"},
        {[](LevelData& l) { l.rollerHolderDataList.clear(); }, "rollerHolderDataList: is 0; a level allows 1 to 4"},
        {[](LevelData& l) { l.rollerHolderDataList.resize(5, l.rollerHolderDataList[0]); },
         "rollerHolderDataList: is 5; a level allows 1 to 4"},
        {[](LevelData& l) { l.rollerHolderDataList[2].position.x = 3e38f; },
         "rollerHolderDataList[2].position: holds 3e+38; a level allows -100 to 100"},
        {[](LevelData& l) { l.cameraMoveDataList[1].cameraPosY = -3e38f; },
         "cameraMoveDataList[1].cameraPosY: holds -3e+38; a level allows -100 to 100"},
        {[](LevelData& l) { l.levelStartingHeight = 101.0f; },
         "levelStartingHeight: holds 101; a level allows -100 to 100"},
        {[](LevelData& l) { l.levelWallDataList = {{glm::vec3(0.0f), glm::vec3(1.0f, 3e38f, 1.0f)}}; },
         "levelWallDataList[0].scale: holds 3e+38; a level allows -50 to 50"},
        {[](LevelData& l) { l.levelWallDataList.resize(3); }, "levelWallDataList: is 3; a level allows 0 to 2"},
        {[](LevelData& l) { l.fingerShowAmount = -1; }, "fingerShowAmount: is -1; a level allows 0 to 5"},
        {[](LevelData& l) { l.rollerHoldersToShowPositions = {glm::vec3(0.0f, 0.0f, -200.0f)}; },
         "rollerHoldersToShowPositions[0]: holds -200; a level allows -100 to 100"},
    };
    // The unchanged level has exactly 4 stands, the maximum, and passes. That shows the upper
    // limit is inclusive and that each error below comes from the case's own change.
    EXPECT_EQ(CheckLevelLimits(TwoFloorLevel(), "L.json", limits), std::nullopt);
    for (const Case& c : cases) {
        LevelData level = TwoFloorLevel();
        c.change(level);
        const std::optional<DataError> error = CheckLevelLimits(level, "data/levels/Level9.json", limits);
        ASSERT_TRUE(error) << c.error;
        EXPECT_EQ(error->ToString(), std::string("data/levels/Level9.json: ") + c.error);
    }
}

TEST(LevelCheck, RulesFileLoads) {
    auto rules = LevelCheckRules::Load("data/levels/level_check.json");
    ASSERT_TRUE(rules.Ok()) << rules.Error().ToString();
    // The value is added to the camera height to find the lowest visible point, so it must be
    // negative for the view to reach below the camera.
    EXPECT_LT(rules.Value().cameraViewBottom, 0.0f);
    EXPECT_GT(rules.Value().limits.maxStands, 0);
    auto bad = LevelCheckRules::Parse("{}", "r.json");
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.Error().ToString(), "r.json: cameraViewBottom: missing field");
}

} // namespace
} // namespace sk
