#include "levels/LevelCheck.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// Camera at height c frames down to c - 3.
const LevelCheckRules Rules{-3.0f};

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
    LevelData empty;
    empty.cameraMoveDataList = {{0.0f}};
    EXPECT_TRUE(CheckLevel(empty, "L.json", Rules).empty());
}

TEST(LevelCheck, ReportsAStandCountThatDiffersFromTheStands) {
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
    level.cameraMoveDataList.pop_back();
    auto problems = CheckLevel(level, "L.json", Rules);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(),
              "L.json: cameraMoveDataList: the lowest stand (rollerHolderDataList[3], y -15) lies below the view of "
              "the last camera entry (cameraPosY 0, view down to -3): the level asks for more descents than the "
              "list has entries");

    // A stand just inside the last view is fine, one just below it is not.
    level = TwoFloorLevel();
    level.rollerHolderDataList[3].position.y = -18.0f;
    EXPECT_TRUE(CheckLevel(level, "L.json", Rules).empty());
    level.rollerHolderDataList[3].position.y = -18.5f;
    EXPECT_EQ(CheckLevel(level, "L.json", Rules).size(), 1u);
}

TEST(LevelCheck, SingleFloorLevelNeverDescendsSoItsCameraListIsNotMeasured) {
    LevelData level = TwoFloorLevel();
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
    EXPECT_EQ(problems[0].field, "rollerHolderCount");
    EXPECT_EQ(problems[1].field, "cameraMoveDataList");
}

TEST(LevelCheck, RulesFileLoads) {
    auto rules = LevelCheckRules::Load("data/levels/level_check.json");
    ASSERT_TRUE(rules.Ok()) << rules.Error().ToString();
    EXPECT_LT(rules.Value().cameraViewBottom, 0.0f);
    auto bad = LevelCheckRules::Parse("{}", "r.json");
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.Error().ToString(), "r.json: cameraViewBottom: missing field");
}

} // namespace
} // namespace sk
