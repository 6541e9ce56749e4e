#include "app/EditorScene.h"

#include "app/EditorPanel.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "engine/render/Camera.h"
#include "levels/AuthoredData.h"
#include "levels/LevelDataJson.h"
#include "levels/LevelStand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

namespace sk {
namespace {

namespace fs = std::filesystem;

constexpr float Frame = 1.0f / 60.0f;

// The editor headless on a copy of the shipped data, at the editor's window size.
class EditorSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sk_editor_scene_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy("data", dir / "data", fs::copy_options::recursive);
        auto loaded = AuthoredData::Load(dir / "data");
        ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
        data = std::move(loaded.Value());
        scene.input().SetScreen(1280, 800, 96.0f);
    }
    void TearDown() override {
        editor.reset();
        scene.Clear();
        fs::remove_all(dir);
    }
    void Open(const std::string& file, EditorScene::Setup setup = {}) {
        editor = std::make_unique<EditorScene>(scene, data, dir / "data", dir / "data" / "levels" / file, std::move(setup));
        editor->RegisterHarness(harness);
        scene.Step(Frame);
    }
    std::string Run(const std::string& name, const std::vector<std::string>& args = {}) {
        const std::string error = harness.RunCommand(name, args);
        scene.Step(Frame);
        return error;
    }
    glm::vec2 ScreenPoint(const glm::vec3& world) const {
        const glm::vec3 p = engine::Camera::Main(scene)->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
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
    EXPECT_EQ(Run("editor-move", {"1", "0", "3"}), "");
    EXPECT_EQ(Dump()["selectedIndex"], 1);
    EXPECT_TRUE(Dump()["dirty"].get<bool>());
    EXPECT_EQ(Run("editor-color", {"Navy", "-"}), "");
    EXPECT_EQ(Run("editor-save"), "");
    const DataResult<LevelData> saved = LevelDataJson::Load(dir / "data" / "levels" / "Level5.json");
    ASSERT_TRUE(saved.Ok());
    EXPECT_EQ(saved.Value().rollerHolderDataList[1].position, glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(saved.Value().rollerHolderDataList[1].firstColorType, ColorTypes::Navy);
    EXPECT_TRUE(saved.Value().rollerHolderDataList[0].enableToPick) << "nothing above it any more";

    // Refusals come back as the command's error, in full.
    EXPECT_EQ(Run("editor-select", {"9"}), "No stand 9 (there are 7) (usage: editor-select I)");
    EXPECT_NE(Run("editor-move", {"1", "x", "3"}), "");
    EXPECT_NE(Run("editor-field", {"fingerShowAmount", "-2"}).find("Bad value"), std::string::npos);
    EXPECT_EQ(Run("editor-field", {"levelTutorialText", "Two", "words"}), "");
    EXPECT_EQ(editor->Editor().Record().levelTutorialText, "Two words");
}

TEST_F(EditorSceneTest, AClickSelectsADragMovesOnTheGridAndKeysEdit) {
    Open("Level1.json");
    LevelEditor& e = editor->Editor();
    LevelStand* stand = e.Stands().at(1);  // (0, 0, 0)
    const glm::vec2 at = ScreenPoint(stand->transform().Position());
    scene.input().BeginTouch(0, at);
    scene.Step(Frame);
    ASSERT_EQ(e.SelectedStand(), stand);

    // Dragged up by about 3.2 units: it lands on the half-unit grid.
    const glm::vec2 to = ScreenPoint(stand->transform().Position() + glm::vec3(0.0f, 3.2f, 0.0f));
    scene.input().MoveTouch(0, to);
    scene.Step(Frame);
    scene.input().EndTouch(0, to);
    scene.Step(Frame);
    EXPECT_EQ(stand->transform().Position(), glm::vec3(0.0f, 3.0f, 0.0f));

    scene.input().AddText("4w");
    scene.Step(Frame);
    EXPECT_EQ(stand->firstColorType, ColorTypes::Red);
    EXPECT_TRUE(stand->isWild);
    scene.input().PressKey(engine::Key::Delete);
    scene.Step(Frame);
    EXPECT_EQ(e.Stands().size(), 2u);

    // A click on empty space clears the selection; a click on the panel leaves it alone.
    e.SelectStand(0);
    scene.input().BeginTouch(1, {5.0f, 795.0f});
    scene.Step(Frame);
    EXPECT_EQ(e.SelectedStand(), nullptr);
    e.SelectStand(0);
    scene.input().EndTouch(1, {5.0f, 795.0f});
    scene.Step(Frame);
    scene.input().BeginTouch(2, {1270.0f, 400.0f});
    scene.Step(Frame);
    EXPECT_NE(e.SelectedStand(), nullptr);
}

TEST_F(EditorSceneTest, TheSaveChordSavesAndTheFloorFollowsTheCameraHeights) {
    bool chord = false;
    EditorScene::Setup setup;
    setup.saveChord = [&chord] { return std::exchange(chord, false); };
    Open("Level5.json", std::move(setup));
    const float top = engine::Camera::Main(scene)->transform().Position().y;
    EXPECT_EQ(Run("editor-floor", {"1"}), "");
    EXPECT_FLOAT_EQ(engine::Camera::Main(scene)->transform().Position().y, top - 15.0f);
    EXPECT_EQ(Run("editor-floor", {"5"}), "");
    EXPECT_EQ(editor->Floor(), 1) << "clamped to the last camera height";

    EXPECT_EQ(Run("editor-move", {"2", "0", "3"}), "");
    chord = true;
    scene.Step(Frame);
    EXPECT_FALSE(editor->Editor().IsDirty());
    EXPECT_NE(editor->Editor().Status().find("Saved Level5.json"), std::string::npos);
}

} // namespace
} // namespace sk
