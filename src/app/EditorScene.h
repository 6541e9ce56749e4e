#pragma once

#include "app/EditorConfig.h"
#include "engine/core/Input.h"
#include "engine/render/IFontRasterizer.h"
#include "levels/editor/LevelEditorScene.h"
#include "puzzle/PuzzleLook.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <functional>
#include <memory>

namespace sk::engine {
class Camera;
class GameObject;
class GlyphAtlas;
class Harness;
class Scene;
class SpriteAtlas;
} // namespace sk::engine

namespace sk {

struct AuthoredData;
class EditorPanel;
class EditorSolver;
class FadePanel;

// The editor program's scene: the authoring scene with the puzzle's look on every stand and
// wall, a camera on one floor of the level, the selection highlighted, the side panel, and
// the pointer and keys wired to the editor: click selects, drag moves (on a half-unit grid),
// Delete, 0-9 colours, W wild, S sleeve, N stand, M wall, T on top, H to the shelf, F5 load,
// Ctrl+S save, F6 solve, Up/Down floor, Escape clears the selection. Every save, and Solve,
// runs the solver on the record and shows its verdict on the panel.
class EditorScene {
public:
    // What the app gives besides data: the UI's art (both may be null), and whether Ctrl+S
    // was pressed this frame (null: never).
    struct Setup {
        const engine::SpriteAtlas* sprites = nullptr;
        engine::GlyphAtlas* glyphs = nullptr;
        engine::FontId font = 0;
        std::function<bool()> saveChord;
        // The editor's authored values (config/editor.json, read by the app).
        EditorConfig config;
    };

    // Builds the scene and opens levelFile (its problem, if any, shows in the status line).
    EditorScene(engine::Scene& scene, const AuthoredData& data, const std::filesystem::path& dataDir,
                const std::filesystem::path& levelFile, Setup setup);
    ~EditorScene();
    EditorScene(const EditorScene&) = delete;
    EditorScene& operator=(const EditorScene&) = delete;

    // Adds the editor's script commands (editor-select I, editor-move I X Y, editor-save,
    // editor-solve, ...) and its dump section "editor" (with the verdict).
    void RegisterHarness(engine::Harness& harness);

    LevelEditor& Editor() { return _authoring->Editor(); }
    EditorPanel& Panel() { return *_panel; }
    EditorSolver& Solver() { return *_solver; }
    // The cover of the change to the game and back, over the whole window.
    FadePanel& Fade() { return *_fade; }
    // Solves the record as the scene would save it and shows the verdict, now (the script
    // commands).
    void Solve();
    // Asks for a solve from the panel, the keys or a save: the panel shows "Solving" for a
    // frame, then the solve runs (it can take a second on a big level).
    void RequestSolve();
    // The floor the camera shows (an index into the record's camera heights).
    int Floor() const { return _floor; }
    void SetFloor(int floor);
    // The per-frame work; run by the scene's EditorController.
    void Update();

private:
    void HandlePointer();
    // The frame's typing, in order: a key press or a letter shortcut at a time.
    void HandleKeys();
    void HandleKey(engine::Key key);
    void HandleShortcut(char c);
    void RefreshLooks();
    void PlaceSelectionMarker();
    void PlaceCamera();

    engine::Scene& _scene;
    const AuthoredData& _data;
    Setup _setup;
    PuzzleLook _look;
    std::unique_ptr<LevelEditorScene> _authoring;
    std::unique_ptr<EditorSolver> _solver;
    std::unique_ptr<EditorPanel> _panel;
    engine::Camera* _camera = nullptr;
    engine::GameObject* _marker = nullptr;
    FadePanel* _fade = nullptr;
    int _floor = 0;
    int _shownRevision = -1;
    // A requested solve, and whether a frame has shown that it is coming.
    bool _solveRequested = false;
    bool _solveShown = false;
    // A drag in progress: the object's depth and the grab point's offset from it.
    bool _dragging = false;
    float _dragDepth = 0.0f;
    glm::vec3 _dragOffset{0.0f};
};

} // namespace sk
