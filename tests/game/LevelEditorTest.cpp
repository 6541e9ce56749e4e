/*
 * Drives the level editor over a temporary copy of the shipped levels: a test opens a file, edits
 * stands, walls or fields, saves, and often reads the result back from disk. Each test builds its
 * own EditorFixture, which holds the folder, the loaded data, the scene and the authoring scene
 * that owns the editor. Several expected positions and counts come from the contents of shipped
 * files such as Level5.json, so editing those levels can change what the tests must expect.
 */
#include "levels/editor/LevelEditor.h"

#include "engine/core/Scene.h"
#include "levels/LevelDataJson.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"
#include "levels/editor/LevelAssetStore.h"
#include "levels/editor/LevelEditorScene.h"
#include "scene/AuthoredData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sk {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends untranslated, so two results can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the shipped level folder and the authoring scene over it.
class EditorFixture {
public:
    EditorFixture() {
        folder = fs::temp_directory_path() /
                 ("sk_editor_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes the leftovers of an earlier run, so that a level created then cannot change the
        // next free name now.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator("data/levels")) fs::copy(entry.path(), folder / entry.path().filename());
        auto loaded = AuthoredData::Load("data");
        // A constructor cannot use the ASSERT macros, so a failed load is recorded here and the
        // check below keeps the missing value from being read.
        EXPECT_TRUE(loaded.Ok());
        if (loaded.Ok()) data = std::move(loaded.Value());
        auto rules = LevelCheckRules::Load("data/levels/level_check.json");
        // Built last, because it works on the scene, the data and the copied folder. If the rules
        // do not load, default ones are used and the tests go on.
        authoring = std::make_unique<LevelEditorScene>(scene, data, folder, rules.Ok() ? rules.Value() : LevelCheckRules{});
    }
    ~EditorFixture() {
        // The authoring scene goes first because it was built over the scene and the data; the
        // scene is cleared next, and the folder is deleted once nothing uses it.
        authoring.reset();
        scene.Clear();
        fs::remove_all(folder);
    }
    LevelEditor& Editor() { return authoring->Editor(); }
    fs::path File(const std::string& name) const { return folder / name; }

    fs::path folder;
    AuthoredData data;
    engine::Scene scene;
    // Declared after the scene and the data, so it is destroyed before them as well.
    std::unique_ptr<LevelEditorScene> authoring;
};

// Every shipped record is what the capture rules make of it: opening and saving changes no byte.
TEST(LevelEditor, EveryShippedLevelOpensAndSavesUnchanged) {
    EditorFixture f;
    const DataResult<LevelCatalog> catalog = LevelCatalog::Load(f.folder);
    ASSERT_TRUE(catalog.Ok()) << catalog.Error().ToString();
    ASSERT_FALSE(catalog.Value().Files().empty());
    for (const std::string& name : catalog.Value().Files()) {
        // Only the file name is taken from the catalog entry and joined to the copied folder, so
        // the shipped originals are not written.
        const fs::path file = f.folder / fs::path(name).filename();
        SCOPED_TRACE(file.filename().string());
        const std::string before = ReadText(file);
        ASSERT_TRUE(f.Editor().Open(file)) << f.Editor().Status();
        // Opening builds the scene from the record, and that alone must not count as an edit.
        EXPECT_FALSE(f.Editor().IsDirty());
        ASSERT_TRUE(f.Editor().Save()) << f.Editor().Status();
        EXPECT_EQ(ReadText(file), before);
    }
}

TEST(LevelEditor, MovingAStandOffItsNeighbourFreesBothAndSaves) {
    EditorFixture f;
    LevelEditor& e = f.Editor();
    ASSERT_TRUE(e.Open(f.File("Level5.json")));
    // Stand 0 at (-3, 0) lies under stand 1 at (-3, 3).
    ASSERT_FALSE(e.Record().rollerHolderDataList[0].enableToPick);
    ASSERT_TRUE(e.SelectStand(1));
    // Moves the upper stand from x = -3 to x = 0 at the same height, so nothing lies over stand 0
    // any more.
    ASSERT_TRUE(e.MoveSelected({0.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(e.IsDirty());
    ASSERT_TRUE(e.Save()) << e.Status();
    // The file is read back instead of asking the editor, which shows that the new enableToPick
    // value reached the disk.
    const DataResult<LevelData> saved = LevelDataJson::Load(f.File("Level5.json"));
    ASSERT_TRUE(saved.Ok());
    EXPECT_TRUE(saved.Value().rollerHolderDataList[0].enableToPick);
    EXPECT_EQ(saved.Value().rollerHolderDataList[1].position, glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(saved.Value().levelStartingHeight, 3.0f);
    EXPECT_FALSE(e.IsDirty());
}

TEST(LevelEditor, AFileThatDoesNotLoadIsShownAndNeverWrittenOver) {
    EditorFixture f;
    LevelEditor& e = f.Editor();
    const fs::path broken = f.File("Broken.json");
    // This is valid JSON that lacks the other fields, so the failure comes from the record check
    // and not from the syntax. The temporary stream closes at the end of the statement, so the
    // text is on disk before Open reads it.
    std::ofstream(broken) << "{\"rollerHolderDataList\": []}";
    EXPECT_FALSE(e.Open(broken));
    EXPECT_NE(e.Status().find("Broken.json"), std::string::npos) << e.Status();
    EXPECT_NE(e.Status().find("missing field"), std::string::npos) << e.Status();
    EXPECT_TRUE(e.Stands().empty());
    // Gives the editor something that could be saved. Save still has to refuse, since the file
    // never loaded and writing would destroy its contents.
    e.AddStand();
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(ReadText(broken), "{\"rollerHolderDataList\": []}");
}

TEST(LevelEditor, ARecordThatWouldNotLoadIsRefusedWithItsMessageAndTheFileKept) {
    EditorFixture f;
    LevelEditor& e = f.Editor();
    const fs::path file = f.File("Level2.json");
    const std::string before = ReadText(file);
    ASSERT_TRUE(e.Open(file));
    ASSERT_TRUE(e.SetField("hasFingerTutorial", "true"));
    e.Record().rollerHoldersToShowPositions.clear();
    // The list was cleared directly through Record(), past the editor's own methods, so the editor
    // has to be told of the change.
    e.RecordChanged();
    // Save applies the rule that loading applies: hasFingerTutorial with no hand position is
    // refused before the file is touched.
    EXPECT_FALSE(e.Save());
    EXPECT_NE(e.Status().find("Not saved"), std::string::npos);
    EXPECT_NE(e.Status().find("hasFingerTutorial needs at least one hand position"), std::string::npos) << e.Status();
    EXPECT_EQ(ReadText(file), before);
    // The hand placed at a stand mends it.
    ASSERT_TRUE(e.SelectStand(0));
    ASSERT_TRUE(e.PlaceHandAtSelected());
    EXPECT_TRUE(e.Save()) << e.Status();
}

TEST(LevelEditor, CreateStoresTheSceneUnderTheNextFreeNameAsAPlayableLevel) {
    EditorFixture f;
    LevelEditor& e = f.Editor();
    ASSERT_TRUE(e.Open(f.File("Level3.json")));
    // The count and the text are taken before Create, because afterwards the editor works on the
    // new file.
    const std::size_t stands = e.Record().rollerHolderDataList.size();
    const std::string level3 = ReadText(f.File("Level3.json"));
    const std::string next = LevelAssetStore::NextFreeLevelFile(f.folder);
    ASSERT_FALSE(fs::exists(f.File(next)));
    ASSERT_TRUE(e.Create()) << e.Status();
    EXPECT_EQ(e.File(), f.File(next));
    // Create must leave the level it started from untouched.
    EXPECT_EQ(ReadText(f.File("Level3.json")), level3);
    const DataResult<LevelData> created = LevelDataJson::Load(f.File(next));
    ASSERT_TRUE(created.Ok()) << created.Error().ToString();
    EXPECT_EQ(created.Value().rollerHolderDataList.size(), stands);
    EXPECT_EQ(created.Value().spawnNewRollerCount, 0) << "the designer sets the other fields";
    // One camera entry is the least that a record needs in order to load.
    EXPECT_EQ(created.Value().cameraMoveDataList.size(), 1u);
    const DataResult<LevelCatalog> catalog = LevelCatalog::Load(f.folder);
    ASSERT_TRUE(catalog.Ok()) << catalog.Error().ToString();
    // The new level has to be the last one in the catalog, after the shipped ones.
    EXPECT_EQ(fs::path(catalog.Value().Files().back()).filename(), next);
}

TEST(LevelEditor, EditsOfTheSelectionAndTheAids) {
    EditorFixture f;
    LevelEditor& e = f.Editor();
    ASSERT_TRUE(e.Open(f.File("Level5.json")));
    // Opening a level selects nothing, so the edit fails and the status says what to do.
    EXPECT_FALSE(e.SnapSelectedOnTop()) << "nothing selected";
    EXPECT_NE(e.Status().find("select a stand"), std::string::npos);

    LevelStand& added = e.AddStand();
    // The highest stand of this level is at y = 3, so the new one lands at 3 + 3 = 6. It is
    // selected at once, and the edits that follow act on it.
    EXPECT_EQ(added.transform().Position(), glm::vec3(0.0f, 6.0f, 0.0f)) << "3 above the highest";
    EXPECT_EQ(e.SelectedStand(), &added);
    // Puts the stand off the grid on purpose: the snap then has to correct both x, from 2.5 to 3,
    // and y, from 1 to 3.
    ASSERT_TRUE(e.MoveSelected({2.5f, 1.0f, 0.0f}));
    ASSERT_TRUE(e.SnapSelectedOnTop());
    EXPECT_EQ(added.transform().Position(), glm::vec3(3.0f, 3.0f, 0.0f));
    ASSERT_TRUE(e.SnapSelectedToWall());
    EXPECT_EQ(added.transform().Position(), glm::vec3(3.0f, 0.0f, -6.0f)) << "onto the deep top shelf";
    ASSERT_TRUE(e.SetSelectedColors(ColorTypes::Mint, std::nullopt));
    ASSERT_TRUE(e.ToggleSelectedWild());
    ASSERT_TRUE(e.ToggleSelectedSleeve());
    EXPECT_EQ(added.firstColorType, ColorTypes::Mint);
    EXPECT_TRUE(added.isWild);
    EXPECT_TRUE(added.startWithoutSleeve);

    const std::size_t walls = e.Walls().size();
    LevelWall& wall = e.AddWall();
    EXPECT_EQ(e.Walls().size(), walls + 1);
    EXPECT_EQ(e.SelectedWall(), &wall);
    // A scale of zero on one axis is refused. The wall stays selected, so the delete that follows
    // removes it.
    EXPECT_FALSE(e.ScaleSelectedWall({1.0f, 0.0f, 1.0f}));
    ASSERT_TRUE(e.DeleteSelected());
    EXPECT_EQ(e.Walls().size(), walls);

    // The level has seven stands with indexes 0 to 6, so index 7 is the added one. Once it is
    // deleted, seven remain and index 7 is refused.
    ASSERT_TRUE(e.SelectStand(7));
    ASSERT_TRUE(e.DeleteSelected());
    EXPECT_EQ(e.Stands().size(), 7u);
    EXPECT_FALSE(e.SelectStand(7));

    // Destroy empties the scene but not the record, which is why Load can bring back the seven
    // stands and two walls.
    e.Destroy();
    EXPECT_TRUE(e.Stands().empty());
    EXPECT_TRUE(e.Walls().empty());
    e.Load();
    EXPECT_EQ(e.Stands().size(), 7u) << "Load builds the record again";
    EXPECT_EQ(e.Walls().size(), 2u);
}

TEST(LevelEditor, FieldsTakeTextAndRefuseBadValues) {
    EditorFixture f;
    LevelEditor& e = f.Editor();
    struct Case {
        const char* field;
        const char* value;
        bool ok;
    };
    // The cases run in order on one editor, so a refused value must leave the earlier one in
    // place: spawnNewRollerCount takes 3, then refuses -1 and "two", and is still 3 at the end.
    // The list "0,,-15" is refused as a whole and does not shorten the three entries set before
    // it. rollerHolderCount is refused even with a whole number.
    const Case cases[] = {
        {"spawnNewRollerCount", "3", true},     {"spawnNewRollerCount", "-1", false},
        {"spawnNewRollerCount", "two", false},  {"levelStartingColorType", "Navy", true},
        {"levelStartingColorType", "10", false}, {"cameraMoveDataList", "0, -15, -30", true},
        {"cameraMoveDataList", "0,,-15", false}, {"hasMultiplerFloors", "true", true},
        {"revealSpawner", "maybe", false},      {"levelTutorialText", "Two words", true},
        {"rollerHolderCount", "3", false},
    };
    for (const Case& c : cases) EXPECT_EQ(e.SetField(c.field, c.value), c.ok) << c.field << " = " << c.value;
    const LevelData& r = e.Record();
    EXPECT_EQ(r.spawnNewRollerCount, 3);
    EXPECT_EQ(r.levelStartingColorType, ColorTypes::Navy);
    ASSERT_EQ(r.cameraMoveDataList.size(), 3u);
    // The third item of "0, -15, -30"; the spaces after the commas are accepted.
    EXPECT_EQ(r.cameraMoveDataList[2].cameraPosY, -30.0f);
    EXPECT_TRUE(r.hasMultiplerFloors);
    EXPECT_FALSE(r.revealSpawner);
    EXPECT_EQ(r.levelTutorialText, "Two words");
}

} // namespace
} // namespace sk
