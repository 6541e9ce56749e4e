/*
 * Drives the level editor without a window: tests send harness commands or raw touches, letters
 * and keys, step the scene by a frame, and look at the editor, its JSON dump or the saved file.
 * The fixture works on a private copy of the shipped data, so saving leaves the originals alone.
 * Open must come first, since it creates the editor and registers the commands that Run and Dump
 * rely on. The later tests cover the solver: when a verdict appears, which state of the level it
 * speaks for, and that solving leaves the editing scene intact.
 */
#include "app/EditorScene.h"

#include "app/EditorPanel.h"
#include "app/EditorSolver.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "levels/LevelDataJson.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"
#include "levels/LevelWallHolder.h"
#include "levels/solver/LevelVerdict.h"
#include "scene/AuthoredData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

namespace sk {
namespace {

namespace fs = std::filesystem;

// Time step passed to the scene for one frame, in seconds.
constexpr float Frame = 1.0f / 60.0f;

// The editor headless on a copy of the shipped data, at the editor's window size.
class EditorSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sk_editor_scene_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The whole data folder is copied because the editor, the tuning and the level files are
        // all read below it.
        fs::copy("data", dir / "data", fs::copy_options::recursive);
        auto loaded = AuthoredData::Load(dir / "data");
        ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
        // Must happen before Open, which hands this data to the editor.
        data = std::move(loaded.Value());
        scene.input().SetScreen(1280, 800, 96.0f);
    }
    // The editor goes first, while the scene it was built on still has its objects; the folder
    // goes last, when nothing is left working on it.
    void TearDown() override {
        editor.reset();
        scene.Clear();
        fs::remove_all(dir);
    }
    // Opens a level of the copied data by file name. The setup lets a test supply callbacks such
    // as the save chord.
    void Open(const std::string& file, EditorScene::Setup setup = {}) {
        editor = std::make_unique<EditorScene>(scene, data, dir / "data", dir / "data" / "levels" / file, std::move(setup));
        editor->RegisterHarness(harness);
        // Gives the new objects a first frame, so tests start on a scene that has already been
        // updated once.
        scene.Step(Frame);
    }
    // Returns the command's error, empty on success. The frame stepped afterwards lets the
    // command's effects settle before a test looks, and it runs after a refusal too.
    std::string Run(const std::string& name, const std::vector<std::string>& args = {}) {
        const std::string error = harness.RunCommand(name, args);
        scene.Step(Frame);
        return error;
    }
    // Goes through the current main camera, so a point has to be worked out again once the camera
    // has moved.
    glm::vec2 ScreenPoint(const glm::vec3& world) const {
        const glm::vec3 p = engine::Camera::Main(scene)->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Clicks a panel button by its caption.
    void Click(const std::string& caption) {
        // Finds the button by its object name and raises its click event directly, without going
        // through touch input. A caption that matches nothing raises no event, and the test
        // notices only through its later checks.
        std::vector<engine::Button*> buttons;
        scene.FindObjectsOfType(buttons);
        for (engine::Button* button : buttons)
            if (button->gameObject().Name() == "Button " + caption) button->onClick.Raise();
        scene.Step(Frame);
    }
    // Builds a new snapshot on each call; a stored one does not follow later edits.
    nlohmann::json Dump() const {
        nlohmann::json d = nlohmann::json::object();
        harness.FillDump(d);
        return d["editor"];
    }

    fs::path dir;
    AuthoredData data;
    engine::Scene scene;
    engine::Harness harness;
    std::unique_ptr<EditorScene> editor;
};

TEST_F(EditorSceneTest, ScriptCommandsSelectMoveAndSave) {
    Open("Level5.json");
    EXPECT_EQ(Dump()["stands"].size(), 7u);
    // The arguments are the stand's index, then X and Y. The moved stand also becomes the selected
    // one, which the colour command below depends on.
    EXPECT_EQ(Run("editor-move", {"1", "0", "3"}), "");
    EXPECT_EQ(Dump()["selectedIndex"], 1);
    EXPECT_TRUE(Dump()["dirty"].get<bool>());
    EXPECT_EQ(Run("editor-color", {"Navy", "-"}), "");
    EXPECT_EQ(Run("editor-save"), "");
    const DataResult<LevelData> saved = LevelDataJson::Load(dir / "data" / "levels" / "Level5.json");
    ASSERT_TRUE(saved.Ok());
    EXPECT_EQ(saved.Value().rollerHolderDataList[1].position, glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(saved.Value().rollerHolderDataList[1].firstColorType, ColorTypes::Navy);
    // Stand 1 was over stand 0 until it moved to X 0, and saving works the pick flags out again
    // from the new positions.
    EXPECT_TRUE(saved.Value().rollerHolderDataList[0].enableToPick) << "nothing above it any more";

    // Refusals come back as the command's error, in full.
    EXPECT_EQ(Run("editor-select", {"9"}), "No stand 9 (there are 7)");
    EXPECT_EQ(Run("editor-move", {"1", "x", "3"}), "editor-move: bad X 'x' (expected a number)");
    EXPECT_NE(Run("editor-field", {"fingerShowAmount", "-2"}).find("Bad value"), std::string::npos);
    // Arguments after the field name are joined with a space, so a sentence needs no quoting.
    EXPECT_EQ(Run("editor-field", {"levelTutorialText", "Two", "words"}), "");
    EXPECT_EQ(editor->Editor().Record().levelTutorialText, "Two words");
}

TEST_F(EditorSceneTest, KeysAndLettersOfOneFrameActInTheOrderTyped) {
    Open("Level1.json");
    LevelEditor& e = editor->Editor();
    LevelStand* first = e.Stands().at(0);
    const std::size_t count = e.Stands().size();

    // A new stand, deleted again, then the first one coloured on both sides with Tab between.
    e.SelectStand(0);
    // All input is queued before the step, so the frame has to replay it in order: N adds and
    // selects a stand, then Delete removes that one. Handling keys before letters would delete
    // stand 0 instead.
    scene.input().AddText("n");
    scene.input().PressKey(engine::Key::Delete);
    scene.input().ReleaseKey(engine::Key::Delete);
    scene.Step(Frame);
    EXPECT_EQ(e.Stands().size(), count);
    ASSERT_EQ(e.Stands().at(0), first) << "the new stand went, not the one selected before";

    e.SelectStand(0);
    // Digits pick colours counted from 1, so "2" gives value 1 and "5" gives value 4. The first
    // Tab moves from side 0 to side 1, so "5" lands on the second colour, and the next Tab returns
    // to side 0.
    scene.input().AddText("2");
    scene.input().PressKey(engine::Key::Tab);
    scene.input().ReleaseKey(engine::Key::Tab);
    scene.input().AddText("5");
    scene.input().PressKey(engine::Key::Tab);
    scene.input().ReleaseKey(engine::Key::Tab);
    scene.input().AddText("w");
    scene.Step(Frame);
    EXPECT_EQ(first->firstColorType, static_cast<ColorTypes>(1));
    EXPECT_EQ(first->secondColorType, static_cast<ColorTypes>(4));
    EXPECT_TRUE(first->isWild);
    EXPECT_EQ(editor->Panel().ColourSide(), 0);

    // A held key acts once, as it goes down: its repeats do nothing.
    const std::size_t before = e.Stands().size();
    // Both letters add a stand, while the second press of Delete comes without a release and
    // counts as a repeat. That makes two added and one removed, hence one more than before; a
    // repeat that acted would leave the count unchanged.
    scene.input().AddText("nn");
    scene.input().PressKey(engine::Key::Delete);
    scene.input().PressKey(engine::Key::Delete);
    scene.Step(Frame);
    EXPECT_EQ(e.Stands().size(), before + 1);
}

TEST_F(EditorSceneTest, AClickSelectsADragMovesOnTheGridAndKeysEdit) {
    Open("Level1.json");
    LevelEditor& e = editor->Editor();
    LevelStand* stand = e.Stands().at(1);  // (0, 0, 0)
    // Taken before the touch begins, while the stand is still at its starting place.
    const glm::vec2 at = ScreenPoint(stand->transform().Position());
    scene.input().BeginTouch(0, at);
    scene.Step(Frame);
    ASSERT_EQ(e.SelectedStand(), stand);

    // Dragged up by about 3.2 units: it lands on the half-unit grid.
    const glm::vec2 to = ScreenPoint(stand->transform().Position() + glm::vec3(0.0f, 3.2f, 0.0f));
    // Movement and release are separate frames, so the drag is applied while the touch is still
    // down.
    scene.input().MoveTouch(0, to);
    scene.Step(Frame);
    scene.input().EndTouch(0, to);
    scene.Step(Frame);
    EXPECT_EQ(stand->transform().Position(), glm::vec3(0.0f, 3.0f, 0.0f));

    // The drag left the stand selected, so the letters and the Delete below act on it without
    // another click.
    scene.input().AddText("4w");
    scene.Step(Frame);
    EXPECT_EQ(stand->firstColorType, ColorTypes::Red);
    EXPECT_TRUE(stand->isWild);
    scene.input().PressKey(engine::Key::Delete);
    scene.Step(Frame);
    EXPECT_EQ(e.Stands().size(), 2u);

    // A click on empty space clears the selection; a click on the panel leaves it alone.
    e.SelectStand(0);
    // Near a corner of the 1280 by 800 window, away from stands and panel.
    scene.input().BeginTouch(1, {5.0f, 795.0f});
    scene.Step(Frame);
    EXPECT_EQ(e.SelectedStand(), nullptr);
    // Selected again while touch 1 is still down. The last check therefore also shows that letting
    // go over empty space clears nothing.
    e.SelectStand(0);
    scene.input().EndTouch(1, {5.0f, 795.0f});
    scene.Step(Frame);
    // Ten pixels from the right edge, which the panel covers.
    scene.input().BeginTouch(2, {1270.0f, 400.0f});
    scene.Step(Frame);
    EXPECT_NE(e.SelectedStand(), nullptr);
}

TEST_F(EditorSceneTest, TheSaveChordSavesAndTheFloorFollowsTheCameraHeights) {
    bool chord = false;
    EditorScene::Setup setup;
    // The exchange reports the chord once and resets it, like a single key press; a callback that
    // stayed true would ask for a save on each poll.
    setup.saveChord = [&chord] { return std::exchange(chord, false); };
    Open("Level5.json", std::move(setup));
    const float top = engine::Camera::Main(scene)->transform().Position().y;
    EXPECT_EQ(Run("editor-floor", {"1"}), "");
    // The level's second camera height is 15 units below the first, and floors count from 0.
    EXPECT_FLOAT_EQ(engine::Camera::Main(scene)->transform().Position().y, top - 15.0f);
    EXPECT_EQ(Run("editor-floor", {"5"}), "");
    EXPECT_EQ(editor->Floor(), 1) << "clamped to the last camera height";

    // Makes the record dirty first, so that the clean state after the chord proves a save took
    // place.
    EXPECT_EQ(Run("editor-move", {"2", "0", "3"}), "");
    chord = true;
    scene.Step(Frame);
    EXPECT_FALSE(editor->Editor().IsDirty());
    EXPECT_NE(editor->Editor().Status().find("Saved Level5.json"), std::string::npos);
}

TEST_F(EditorSceneTest, SavingSolvesTheSavedFileAsTheSolverToolDoes) {
    Open("Level5.json");
    // Opening a level does not solve it: the verdict stays empty and the line asks for a save or a
    // solve.
    EXPECT_EQ(Dump()["verdict"], "");
    EXPECT_NE(Dump()["solver"]["line"].get<std::string>().find("Save or Solve (F6)"), std::string::npos);
    EXPECT_EQ(Run("editor-move", {"1", "0", "3"}), "");
    EXPECT_EQ(Run("editor-save"), "");

    // The tool's verdict on the file as saved, with its default search.
    const fs::path file = dir / "data" / "levels" / "Level5.json";
    // The expected result is computed apart from the editor, from the tuning and the file on disk.
    // If the editor solved with other options or with a record that differs from the saved one,
    // the values below would drift apart.
    const auto tuning = HeadlessLevel::Tuning::Load(dir / "data");
    ASSERT_TRUE(tuning.Ok());
    const DataResult<LevelData> saved = LevelDataJson::Load(file);
    ASSERT_TRUE(saved.Ok());
    const LevelVerdict expected = LevelVerdict::Of(tuning.Value(), saved.Value(), LevelSolver::Options{});
    // The comparison needs a proven win; the replay and the "winnable" line expected below would
    // not fit another result.
    ASSERT_TRUE(expected.Proven()) << expected.Text();

    const nlohmann::json d = Dump();
    EXPECT_EQ(d["verdict"], expected.Text());
    const nlohmann::json& v = d["solver"];
    EXPECT_TRUE(v["current"].get<bool>());
    EXPECT_TRUE(v["ofSavedFile"].get<bool>());
    EXPECT_EQ(v["winnable"], expected.report.winnableWithChest);
    EXPECT_EQ(v["winnableWithoutChest"], expected.report.winnableWithoutChest);
    EXPECT_DOUBLE_EQ(v["forgiveness"].get<double>(), expected.report.Forgiveness());
    EXPECT_EQ(v["shortestWin"], expected.report.shortestWin);
    EXPECT_EQ(v["deadEnds"], expected.report.deadEnds);
    EXPECT_EQ(v["replay"], "won");
    const std::string line = v["line"];
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(line.rfind("Level5.json: winnable, ", 0), 0u) << line;
    // The details are what follows the first "; ", and the 2 skips the separator itself: "a; b; c"
    // would give "b; c".
    EXPECT_EQ(editor->Solver().Details(), expected.Text().substr(expected.Text().find("; ") + 2));
}

TEST_F(EditorSceneTest, AnUnwinnableLevelIsShownAsSuchAndStillSaved) {
    Open("Level1.json");
    // No stand carries Indigo, and there is no chest.
    EXPECT_EQ(Run("editor-field", {"levelStartingColorType", "Indigo"}), "");
    // An empty error here is part of the test: a level that cannot be won may still be saved.
    EXPECT_EQ(Run("editor-save"), "");
    EXPECT_NE(editor->Editor().Status().find("Saved Level1.json"), std::string::npos);
    const DataResult<LevelData> saved = LevelDataJson::Load(dir / "data" / "levels" / "Level1.json");
    ASSERT_TRUE(saved.Ok());
    EXPECT_EQ(saved.Value().levelStartingColorType, ColorTypes::Indigo);

    const nlohmann::json v = Dump()["solver"];
    EXPECT_FALSE(v["winnable"].get<bool>());
    EXPECT_FALSE(v["proven"].get<bool>());
    EXPECT_EQ(Dump()["verdict"].get<std::string>().rfind("NOT WINNABLE", 0), 0u);
    EXPECT_EQ(editor->Solver().VerdictKind(), EditorSolver::Kind::NotWinnable);
    // Kept to compare with the colour after the level is winnable again, so the test does not
    // depend on the configured value.
    const glm::vec4 warning = editor->Solver().LineColor();

    // Blue again: winnable, and the line no longer wears the warning colour.
    EXPECT_EQ(Run("editor-field", {"levelStartingColorType", "Blue"}), "");
    // Changing the field back does not solve again by itself in this test; the command asks for
    // the new verdict.
    EXPECT_EQ(Run("editor-solve"), "");
    EXPECT_EQ(editor->Solver().VerdictKind(), EditorSolver::Kind::WithoutChest);
    EXPECT_NE(editor->Solver().LineColor(), warning);
}

TEST_F(EditorSceneTest, SolveTakesUnsavedEditsAndTheVerdictNotesWhenTheSceneMovesOn) {
    Open("Level5.json");
    // Text of the stands as opened, compared at the end to show that the solve did not undo the
    // edit.
    const std::string before = Dump()["stands"].dump();
    // Click steps one frame, and that frame only announces the solve. Running it at once would
    // block before the panel could show the notice.
    Click("Solve");
    // The panel says a solve is coming before the frame that runs it.
    EXPECT_EQ(Dump()["verdict"], "");
    EXPECT_TRUE(Dump()["solving"].get<bool>());
    scene.Step(Frame);
    scene.Step(Frame);
    EXPECT_FALSE(Dump()["solving"].get<bool>());
    ASSERT_NE(Dump()["verdict"], "");
    EXPECT_TRUE(Dump()["solver"]["ofSavedFile"].get<bool>()) << "nothing edited yet";

    EXPECT_EQ(Run("editor-move", {"1", "0", "3"}), "");
    // Whether a verdict is current depends on comparing the scene with what was solved, not on
    // whether an edit happened. So moving stand 1 away makes it outdated, and moving it back to X
    // -3 makes it current without a new solve.
    EXPECT_FALSE(Dump()["solver"]["current"].get<bool>());
    EXPECT_EQ(Dump()["solver"]["line"].get<std::string>().rfind("Outdated", 0), 0u);
    // Back where it was: the verdict is of this scene again.
    EXPECT_EQ(Run("editor-move", {"1", "-3", "3"}), "");
    EXPECT_TRUE(Dump()["solver"]["current"].get<bool>());

    EXPECT_EQ(Run("editor-move", {"1", "0", "3"}), "");
    scene.input().PressKey(engine::Key::F6);
    // A key press, like the button, needs several frames: the request is announced first and
    // carried out later.
    for (int i = 0; i < 3; ++i) scene.Step(Frame);
    const nlohmann::json v = Dump()["solver"];
    EXPECT_TRUE(v["current"].get<bool>());
    EXPECT_FALSE(v["ofSavedFile"].get<bool>());
    EXPECT_EQ(v["line"].get<std::string>().rfind("Unsaved edits: ", 0), 0u);
    EXPECT_TRUE(editor->Editor().IsDirty()) << "solving does not save";
    const DataResult<LevelData> onDisk = LevelDataJson::Load(dir / "data" / "levels" / "Level5.json");
    ASSERT_TRUE(onDisk.Ok());
    // The file still has stand 1 at X -3 although the verdict was reached with it at X 0.
    EXPECT_EQ(onDisk.Value().rollerHolderDataList[1].position, glm::vec3(-3.0f, 3.0f, 0.0f));
    EXPECT_NE(Dump()["stands"].dump(), before);
}

TEST_F(EditorSceneTest, TheEditingSceneKeepsWorkingAfterASolve) {
    Open("Level5.json");
    LevelWallHolder* holder = scene.context().Get<LevelWallHolder>();
    ASSERT_NE(holder, nullptr);
    engine::Camera* camera = engine::Camera::Main(scene);
    // Holder, camera and object count are noted before solving, because the solver plays a
    // headless game that has the same kinds of objects. Finding them unchanged afterwards shows
    // that it did not replace or add to the editor's own.
    const int count = scene.ObjectCount();

    EXPECT_EQ(Run("editor-solve"), "");
    ASSERT_NE(Dump()["verdict"], "");
    EXPECT_EQ(scene.context().Get<LevelWallHolder>(), holder);
    EXPECT_EQ(engine::Camera::Main(scene), camera);
    EXPECT_EQ(scene.ObjectCount(), count) << "the headless game built nothing in the editor's scene";

    // Walls still register with the editor's holder, stands still snap onto them, and the
    // record still saves and loads.
    const std::size_t walls = holder->levelWallsList.size();
    // The size grows only if the new wall reaches the holder noted above, so this tests
    // registration after the solve and not just the lookup.
    EXPECT_EQ(Run("editor-add-wall"), "");
    EXPECT_EQ(holder->levelWallsList.size(), walls + 1);
    EXPECT_EQ(Run("editor-select", {"0"}), "");
    EXPECT_EQ(Run("editor-snap-wall"), "");
    EXPECT_EQ(Run("editor-move", {"2", "0", "3"}), "");
    EXPECT_EQ(Run("editor-save"), "");
    // Loading from disk rebuilds the state from the saved record, so the wall count and the
    // position below have made the full round trip.
    EXPECT_EQ(Run("editor-load"), "");
    EXPECT_EQ(Dump()["walls"].size(), walls + 1);
    EXPECT_EQ(Dump()["stands"][2]["position"], nlohmann::json::array({0.0, 3.0, 0.0}));
    // A click still selects.
    const glm::vec3 p = editor->Editor().Stands().at(0)->transform().Position();
    // Worked out after the load, from the stand and camera as they are now, so the touch lands on
    // stand 0.
    const glm::vec3 screen = engine::Camera::Main(scene)->WorldToScreenPoint(p);
    scene.input().BeginTouch(0, {screen.x, screen.y});
    scene.Step(Frame);
    EXPECT_EQ(editor->Editor().SelectedIndex(), 0);
}

} // namespace
} // namespace sk
