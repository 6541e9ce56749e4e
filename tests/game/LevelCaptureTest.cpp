/*
 * Checks how a built scene is turned back into a level record. CaptureScene loads the authored
 * data, and its Build hands a record to the editor, which creates the stands and walls;
 * LevelCapture then reads them from the scene, either over an existing record (OverrideLevel) or
 * into a new one (CreateLevel). The tests compare the result with the input record to separate
 * what is measured in the scene from what is carried over. Paths are relative to the directory
 * that contains data.
 */
#include "levels/editor/LevelCapture.h"

#include "engine/core/Scene.h"
#include "levels/LevelData.h"
#include "levels/LevelSpawner.h"
#include "levels/LevelStand.h"
#include "levels/LevelWallHolder.h"
#include "levels/editor/LevelEditorScene.h"
#include "scene/AuthoredData.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

RollerHolderData Entry(glm::vec3 position, bool enableToPick, ColorTypes first = ColorTypes::Red,
                       ColorTypes second = ColorTypes::Blue) {
    RollerHolderData data;
    data.position = position;
    data.enableToPick = enableToPick;
    data.firstColorType = first;
    data.secondColorType = second;
    return data;
}

// The authoring scene with the shipped stand and wall templates.
class CaptureScene {
public:
    CaptureScene() {
        auto loaded = AuthoredData::Load("data");
        // A constructor cannot use the fatal ASSERT macros, so a failed load is recorded here and
        // the check below keeps Value() from being called on an error.
        EXPECT_TRUE(loaded.Ok());
        if (loaded.Ok()) data = std::move(loaded.Value());
        authoring = std::make_unique<LevelEditorScene>(scene, data, "data/levels", LevelCheckRules{});
    }
    ~CaptureScene() {
        // The authoring object was built on this scene, so it goes first; left to member
        // destruction, it would outlive the Clear.
        authoring.reset();
        scene.Clear();
    }
    // Builds the stands and walls of a record as the editor's Load does.
    void Build(const LevelData& level) {
        authoring->Editor().Record() = level;
        authoring->Editor().Load();
    }

    AuthoredData data;
    engine::Scene scene;
    std::unique_ptr<LevelEditorScene> authoring;
};

struct CoverCase {
    // Also becomes the last part of the generated test name, so it must be unique in the suite and
    // use only characters that are valid in an identifier.
    const char* name;
    std::vector<RollerHolderData> stands;
    std::vector<LevelWallData> walls;
    std::vector<bool> enableToPick;  // expected per stand, in order
};

class CaptureCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CaptureCover, TheCoverTestDecidesEveryStandsFlag) {
    const CoverCase& c = GetParam();
    CaptureScene s;
    LevelData level;
    level.rollerHolderDataList = c.stands;
    level.levelWallDataList = c.walls;
    s.Build(level);
    LevelData saved;
    LevelCapture::OverrideLevel(s.scene, saved);
    ASSERT_EQ(saved.rollerHolderDataList.size(), c.enableToPick.size());
    for (std::size_t i = 0; i < c.enableToPick.size(); ++i)
        EXPECT_EQ(saved.rollerHolderDataList[i].enableToPick, c.enableToPick[i]) << c.name << ": stand " << i;
}

// By the sizes in IsCovered of LevelCatalogTest, a stand at y 0 has its top at 1 and is covered by
// an underside from 1 to 3. A shelf 0.5 thick at y 3 has its underside at 2.75 and covers it; at
// 3.5 the underside is 3.25 and the stand is free.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureCover,
    ::testing::Values(
        // Stored flags are the opposite of the truth; the test sets them right.
        CoverCase{"StandOnStand", {Entry({0, 0, 0}, true), Entry({0, 3, 0}, false)}, {}, {false, true}},
        CoverCase{"UnderARaisedShelf", {Entry({3, 0, 0}, true)}, {{{3.0f, 3.0f, 0.0f}, {3.0f, 0.5f, 3.0f}}}, {false}},
        CoverCase{"ShelfHighEnoughLeavesItFree", {Entry({3, 0, 0}, false)}, {{{3.0f, 3.5f, 0.0f}, {3.0f, 0.5f, 3.0f}}}, {true}},
        CoverCase{"SideBySideBothFree", {Entry({-3, 0, 0}, false), Entry({0, 0, 0}, false)}, {}, {true, true}},
        CoverCase{"ThreeHighOnlyTheTopIsFree",
                  {Entry({0, 0, 0}, true), Entry({0, 3, 0}, true), Entry({0, 6, 0}, false)}, {}, {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCapture, SavesPlacesColoursFlagsCountHeightAndWallsAndNothingElse) {
    CaptureScene s;
    LevelData level;
    RollerHolderData wild = Entry({3, -6, 0}, true, ColorTypes::Pink, ColorTypes::Mint);
    wild.isWild = true;
    wild.startWithoutSleeve = true;
    // The two stands are 6 apart in x and the wall lies beneath them, so nothing covers either and
    // their true flags must survive the capture.
    level.rollerHolderDataList = {Entry({-3, -9, 0}, true, ColorTypes::Green, ColorTypes::Navy), wild};
    level.levelWallDataList = {{{0.0f, -10.5f, -6.0f}, {10.0f, 0.5f, 16.0f}}};
    level.spawnNewRollerCount = 3;
    level.cameraMoveDataList = {{0.0f}, {-15.0f}};
    level.hasMultiplerFloors = true;
    level.levelStartingColorType = ColorTypes::White;
    level.hasFingerTutorial = true;
    level.fingerShowAmount = 2;
    level.rollerHoldersToShowPositions = {{1.0f, 2.0f, 3.0f}};
    level.levelTutorialText = "A sentence";
    level.revealSpawner = true;
    level.levelStartingHeight = 42.0f;
    // Like the height of 42, this count is wrong on purpose: the capture must replace both with
    // values taken from the scene.
    level.rollerHolderCount = 99;
    s.Build(level);

    // Starting from a full copy makes a field that the capture wrongly clears or changes show up
    // in the final comparison.
    LevelData saved = level;
    LevelCapture::OverrideLevel(s.scene, saved);
    // Every stand is below 0: the start height is 0, not the highest stand's -6.
    EXPECT_EQ(saved.levelStartingHeight, 0.0f);
    EXPECT_EQ(saved.rollerHolderCount, 2);
    EXPECT_EQ(saved.rollerHolderDataList, level.rollerHolderDataList);
    EXPECT_EQ(saved.levelWallDataList, level.levelWallDataList);
    // The designer's fields stay as they were.
    LevelData expected = level;
    expected.levelStartingHeight = 0.0f;
    expected.rollerHolderCount = 2;
    EXPECT_EQ(saved, expected);
}

TEST(LevelCapture, StartHeightIsTheHighestStandAndCreateStartsFromEmptyFields) {
    CaptureScene s;
    LevelData level;
    level.rollerHolderDataList = {Entry({0, 0, 0}, true), Entry({3, 7.5f, 0}, true)};
    level.spawnNewRollerCount = 4;
    level.levelTutorialText = "kept only by Save";
    s.Build(level);
    // CreateLevel takes no record, so the 4 rollers and the text given to the editor must not
    // appear. The camera list is empty too, and the catalog refuses a level without a camera
    // entry, so one has to be added before such a level can load.
    const LevelData created = LevelCapture::CreateLevel(s.scene);
    EXPECT_EQ(created.levelStartingHeight, 7.5f);
    EXPECT_EQ(created.rollerHolderCount, 2);
    EXPECT_EQ(created.spawnNewRollerCount, 0);
    EXPECT_TRUE(created.levelTutorialText.empty());
    EXPECT_TRUE(created.cameraMoveDataList.empty());
}

} // namespace
} // namespace sk
