/*
 * Builds the level editing scene in code and turns pointer, key and harness input into calls on
 * the shared LevelEditor. Each frame Update runs a waiting solve, then handles keys, then the
 * pointer. When the editor's revision has changed, it rebuilds the visuals, brings the solver up
 * to date and refreshes the panel. The panel reaches back into the scene through hooks for the
 * floor, the solve and the verdict. A requested solve waits until the panel has had a frame to
 * announce it, while harness commands run theirs at once.
 */
#include "app/EditorScene.h"

#include "app/EditorController.h"
#include "app/EditorPanel.h"
#include "app/EditorSolver.h"
#include "engine/core/Input.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"
#include "puzzle/Palette.h"
#include "puzzle/PuzzleVisuals.h"
#include "scene/AuthoredData.h"
#include "screens/FadePanel.h"

#include <nlohmann/json.hpp>

#include <glm/trigonometric.hpp>

#include <cfloat>
#include <cmath>

namespace sk {

namespace {

// RefreshLooks gives this name to the child holding a stand's or wall's visuals, and DestroyLook
// finds the child by it. If the two differed, old visuals would pile up under the object.
constexpr const char* LookName = "EditorLook";
// The editing camera: as the game's, a little further out so a floor and its shelf fit
// beside the panel.
// Dragged objects land on this grid (world units).
constexpr int FadeCanvasOrder = 2000;

// ColorA and Shadow01 take a spool's first colour type, ColorB and Shadow02 its second.
const engine::PropertyId ColorA{"_ColorA"};
const engine::PropertyId ColorB{"_ColorB"};
const engine::PropertyId Shadow01{"_ColorShadow01"};
const engine::PropertyId Shadow02{"_ColorShadow02"};

// Rounds to the nearest multiple of grid, so 0.9 on a grid of 0.25 becomes 3.6 steps, then 4, then
// 1.0. An exact half goes away from zero. The grid is a divisor and must not be zero.
float Snap(float value, float grid) { return std::round(value / grid) * grid; }

// Does nothing when the object has no look yet, as on the first pass. The removal is immediate
// because RefreshLooks adds a child of the same name right after it.
void DestroyLook(engine::Scene& scene, engine::GameObject& object) {
    if (engine::Transform* look = object.transform().Find(LookName)) scene.DestroyImmediate(look->gameObject());
}

} // namespace

// The order matters: the editor must exist before the solver and panel that take it, and the level
// must be open before the floor and the visuals are set up from it.
EditorScene::EditorScene(engine::Scene& scene, const AuthoredData& data, const std::filesystem::path& dataDir,
                         const std::filesystem::path& levelFile, Setup setup)
    : _scene(scene), _data(data), _setup(std::move(setup)) {
    DataResult<PuzzleLook> look = PuzzleLook::Load(dataDir / "config" / "look.json");
    // A look file that does not load is not fatal: the built-in look stands in. The check rules
    // below fall back to their defaults in the same way.
    _look = look.Ok() ? std::move(look.Value()) : PuzzleLook::Default();
    DataResult<LevelCheckRules> rules = LevelCheckRules::Load(dataDir / "levels" / "level_check.json");
    _authoring = std::make_unique<LevelEditorScene>(scene, data, dataDir / "levels",
                                                    rules.Ok() ? rules.Value() : LevelCheckRules{});
    _solver = std::make_unique<EditorSolver>(Editor(), dataDir, _setup.config.verdictColors);

    scene.BuildBatch([&] {
        engine::GameObject& cameraObject = scene.CreateObject("EditorCamera");
        _camera = &cameraObject.AddComponent<engine::Camera>();
        const EditorConfig& config = _setup.config;
        _camera->fieldOfView = config.camera.fieldOfView;
        _camera->nearClipPlane = config.camera.nearClipPlane;
        _camera->farClipPlane = config.camera.farClipPlane;

        engine::GameObject& lightObject = scene.CreateObject("Light");
        // The target is the light's position plus the direction, so the light shines along
        // keyLightDirection wherever it is placed.
        lightObject.transform().SetPosition(config.light.position);
        // The game's key light, a little softer.
        lightObject.transform().LookAt(config.light.position + data.scene.keyLightDirection);
        lightObject.AddComponent<engine::Light>().shadowStrength = config.light.shadowStrength;

        _marker = &scene.CreateObject("Selection");
        auto& marker = _marker->AddComponent<engine::MeshRenderer>();
        // The box has sides of one unit, so the scale set in PlaceSelectionMarker is its size in
        // world units.
        marker.SetMesh(std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(glm::vec3(1.0f))));
        auto material = std::make_shared<engine::Material>("Unlit");
        material->SetColor("_Color", config.selection.color);
        material->SetQueue(engine::RenderQueue::Transparent);
        marker.SetSharedMaterial(material);
        // The marker encloses the selected object and would otherwise throw its shadow over it.
        marker.castShadows = false;
        _marker->SetActive(false);

        if (!scene.FindObjectOfType<engine::EventSystem>()) scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        // This callback drives the editor's frame. It holds this, so the EditorScene has to
        // outlive the controller's updates.
        scene.CreateObject("EditorController").AddComponent<EditorController>().onUpdate = [this] { Update(); };
    });

    EditorPanel::Hooks hooks;
    // The sum may fall outside the record's floors, as SetFloor clamps it.
    hooks.changeFloor = [this](int delta) { SetFloor(_floor + delta); };
    hooks.floor = [this] { return _floor; };
    hooks.solve = [this] { RequestSolve(); };
    // While a solve is waiting, the headline names the file being solved instead of giving the
    // last verdict. An empty file name reads as "the scene".
    hooks.verdict = [this] {
        if (!_solveRequested) return _solver->Headline();
        const std::string file = Editor().File().filename().string();
        return "Solving " + (file.empty() ? std::string("the scene") : file) + "...";
    };
    hooks.verdictDetails = [this] { return _solver->Details(); };
    hooks.verdictColor = [this] { return _solver->LineColor(); };
    _panel = std::make_unique<EditorPanel>(scene, Editor(), data.palette, std::move(hooks), _setup.config,
                                           _setup.sprites, _setup.glyphs, _setup.font);
    // The game's screen-change cover on a canvas of the game's reference size, over the panel.
    engine::RectTransform& cover = engine::RectTransform::Create(scene, "FadeCanvas");
    auto& coverCanvas = cover.gameObject().AddComponent<engine::Canvas>();
    coverCanvas.sortOrder = FadeCanvasOrder;
    engine::UiLayoutContext coverContext;
    coverContext.sprites = _setup.sprites;
    const engine::UiLayoutTree fade = data.screens.layouts.fade.Build(scene, &cover, coverContext);
    _fade = &FadePanel::AddTo(fade, data.screens.fade.fadeType, data.screens.fade.fadeDuration, data.screens.fade.motion);

    Editor().Open(levelFile);
    // Subscribed after Open, so only saves made from here on ask for a solve.
    Editor().Saved.Add([this] { RequestSolve(); });
    // The number of floors comes from the opened record, so this has to follow Open.
    SetFloor(0);
    RefreshLooks();
}

// Defined here, where the classes held by unique_ptr are complete types, which their deletion
// needs.
EditorScene::~EditorScene() = default;

// Clamps to the record's floors: with three entries, 5 becomes 2 and -1 becomes 0. With no entries
// the upper bound would be -1, below the lower one, which std::clamp does not allow, so it is held
// at 0.
void EditorScene::SetFloor(int floor) {
    const int floors = static_cast<int>(Editor().Record().cameraMoveDataList.size());
    _floor = std::clamp(floor, 0, std::max(0, floors - 1));
    PlaceCamera();
}

void EditorScene::PlaceCamera() {
    const auto& heights = Editor().Record().cameraMoveDataList;
    // SetFloor clamps _floor just before calling, so the index is in range. A record with no
    // floors is viewed from height 0.
    const float height = heights.empty() ? 0.0f : heights[static_cast<std::size_t>(_floor)].cameraPosY;
    // The stack sits in the middle of the part of the screen the panel leaves free; world +x
    // is on the screen's left as the game camera sees it.
    const glm::vec2 screen = glm::vec2(std::max(1, _scene.input().ScreenWidth()), std::max(1, _scene.input().ScreenHeight()));
    // Both sizes were raised to at least 1 above, so a window without a size cannot cause a
    // division by zero.
    const float aspect = screen.x / screen.y;
    const EditorConfig::Camera& camera = _setup.config.camera;
    const EditorConfig::Panel& panel = _setup.config.panel;
    // The fraction of the screen's width under the panel, capped so that a wide panel cannot push
    // the stack too far aside.
    const float panelShare = std::clamp(panel.width / panel.referenceSize.x, 0.0f, panel.maxScreenShare);
    // Half the world width visible at the stack's distance. With distance 10, a field of view of
    // 90 degrees and an aspect of 1.6 this is 10 * 1 * 1.6 = 16.
    const float halfWidth = camera.distance * std::tan(glm::radians(camera.fieldOfView * 0.5f)) * aspect;
    // Shifts the view by half the panel's width in world units. With a half width of 16 and a
    // share of 0.25 the panel covers 8 of the 32 units, so the camera moves 4. Moving toward -x,
    // the screen's right, puts the stack left of centre.
    const float x = -panelShare * halfWidth;
    const glm::vec3 eye{x, height + camera.aboveFloor, -camera.distance};
    _camera->transform().SetPosition(eye);
    // The target shares the eye's x and y, so the view runs straight along z and the shift does
    // not turn it.
    _camera->transform().LookAt({x, height + camera.aboveFloor, 0.0f});
}

// The request is cleared first, because the verdict hook shows "Solving" for as long as it is set
// and the refresh at the end reads that hook.
void EditorScene::Solve() {
    _solveRequested = false;
    _solver->Solve();
    _panel->Refresh();
}

// Only marks the solve as wanted. Update runs it later, so the "Solving" line can be drawn before
// the solver holds up the frame. Asking again while one waits restarts the wait and still gives a
// single solve.
void EditorScene::RequestSolve() {
    _solveRequested = true;
    _solveShown = false;
    _panel->Refresh();
}

void EditorScene::Update() {
    // The first Update that finds a request only sets _solveShown, and the next one solves. A
    // request made by F6 in frame 1 is thus marked in frame 2 and solved in frame 3.
    if (_solveRequested) {
        if (_solveShown) Solve();
        else _solveShown = true;
    }
    HandleKeys();
    HandlePointer();
    // Rebuilding every look is costly, so it happens only when the editor's revision has moved on,
    // and one rebuild covers all edits made in the frame.
    if (Editor().Revision() != _shownRevision) {
        RefreshLooks();
        // Comes before the panel's refresh, since the panel reads the verdict from the solver
        // through its hooks.
        _solver->Track();
        _panel->Refresh();
        _shownRevision = Editor().Revision();
    }
    // Runs each frame after input and rebuilds, so the marker keeps up with a drag and with a
    // selection that changed or went away.
    PlaceSelectionMarker();
}

// A press outside the panel selects what lies under the pointer and starts a drag, or clears the
// selection. While the button stays down, the object follows the pointer in the plane of its own
// depth.
void EditorScene::HandlePointer() {
    engine::Input& input = _scene.input();
    const glm::vec2 point = input.MousePosition();
    if (input.GetMouseButtonUp(0)) _dragging = false;
    // Presses on the panel belong to its buttons and fields, so they neither change the selection
    // nor start a drag.
    if (input.GetMouseButtonDown(0) && !_panel->Contains(point)) {
        const engine::Ray ray = _camera->ScreenPointToRay(point);
        engine::RaycastHit hit;
        const bool found = _scene.physics().Raycast(ray.origin, ray.direction, engine::Physics::kInfinity,
                                                    engine::Physics::kDefaultRaycastLayers, &hit);
        // When SelectObject succeeds, either a stand or a wall is selected. The lines below rely
        // on this, as they use the wall without a null test when there is no stand.
        if (found && Editor().SelectObject(&hit.collider->gameObject())) {
            engine::GameObject* object = Editor().SelectedStand() ? &Editor().SelectedStand()->gameObject()
                                                                  : &Editor().SelectedWall()->gameObject();
            const glm::vec3 position = object->transform().Position();
            _dragDepth = position.z;
            // The distance along the ray to the plane z = _dragDepth. From z = -10 with direction
            // z 0.5, a plane at z = 0 gives t = 20. A ray nearly parallel to the plane has no
            // usable crossing, so t stays 0.
            const float t = std::abs(ray.direction.z) > 1e-6f ? (_dragDepth - ray.origin.z) / ray.direction.z : 0.0f;
            // Keeps the grabbed point under the pointer, so the object does not jump its centre
            // there. With the object at x = 2 and the crossing at 1.7 the offset is 0.3. A later
            // crossing at 2.9 then gives 3.2, which a grid of 0.5 snaps to 3.0.
            _dragOffset = position - (ray.origin + ray.direction * t);
            _dragging = true;
        } else {
            Editor().ClearSelection();
        }
        // The frame of the press only selects. Moving starts with the next frame in which the
        // button is still held.
        return;
    }
    if (!_dragging || !input.GetMouseButton(0)) return;
    // The selection is read afresh each frame, because a key such as Delete or Escape can remove
    // it in the middle of a drag.
    engine::GameObject* object = Editor().SelectedStand()  ? &Editor().SelectedStand()->gameObject()
                                 : Editor().SelectedWall() ? &Editor().SelectedWall()->gameObject()
                                                           : nullptr;
    if (!object) {
        _dragging = false;
        return;
    }
    const engine::Ray ray = _camera->ScreenPointToRay(point);
    // Also guards the division below; the object stays where it is until the ray crosses the plane
    // again.
    if (std::abs(ray.direction.z) <= 1e-6f) return;
    const glm::vec3 onPlane = ray.origin + ray.direction * ((_dragDepth - ray.origin.z) / ray.direction.z);
    const float grid = _setup.config.dragGrid;
    const glm::vec3 target{Snap(onPlane.x + _dragOffset.x, grid), Snap(onPlane.y + _dragOffset.y, grid), _dragDepth};
    // Without this test a pointer held still would make an edit in every frame.
    if (target != object->transform().Position()) Editor().MoveSelected(target);
}

void EditorScene::HandleKeys() {
    engine::Input& input = _scene.input();
    // While the sentence field has the keyboard, letters are text. Otherwise typing an "m" there
    // would also add a wall.
    if (_panel->IsEditingText()) return;
    LevelEditor& e = Editor();
    // The chord is optional, and calling an empty std::function would throw, so it is tested
    // first.
    if (_setup.saveChord && _setup.saveChord()) e.Save();
    // The frame's keys and letters in the order typed; a held key acts once, as it goes down.
    for (const engine::TypedInput& typed : input.Typed()) {
        // An entry without text is a key for HandleKey; one with text goes character by character
        // to HandleShortcut.
        if (typed.text.empty()) {
            if (!typed.repeat) HandleKey(typed.key);
            continue;
        }
        for (const char c : typed.text) HandleShortcut(c);
    }
}

void EditorScene::HandleKey(engine::Key key) {
    LevelEditor& e = Editor();
    switch (key) {
    case engine::Key::Delete: case engine::Key::Backspace: e.DeleteSelected(); break;
    case engine::Key::Escape: e.ClearSelection(); break;
    case engine::Key::F5: e.Load(); break;
    case engine::Key::F6: RequestSolve(); break;
    // Floor 0 is the topmost, so going up lowers the index. SetFloor stops at both ends.
    case engine::Key::Up: SetFloor(_floor - 1); break;
    case engine::Key::Down: SetFloor(_floor + 1); break;
    case engine::Key::Tab:
        // Swaps 0 and 1. The side belongs to the panel and not to the record, so the panel is
        // refreshed here and does not wait for a new revision.
        _panel->SetColourSide(1 - _panel->ColourSide());
        _panel->Refresh();
        break;
    default: break;
    }
}

void EditorScene::HandleShortcut(char c) {
    LevelEditor& e = Editor();
    if (c >= '0' && c <= '9') {
        // 1 to 9 are the first nine colours, 0 the tenth.
        const auto color = static_cast<ColorTypes>(c == '0' ? 9 : c - '1');
        // An empty optional leaves that side's colour as it is.
        if (_panel->ColourSide() == 0) e.SetSelectedColors(color, std::nullopt);
        else e.SetSelectedColors(std::nullopt, color);
        return;
    }
    switch (c) {
    case 'w': case 'W': e.ToggleSelectedWild(); break;
    case 's': case 'S': e.ToggleSelectedSleeve(); break;
    case 'n': case 'N': e.AddStand(); break;
    case 'm': case 'M': e.AddWall(); break;
    case 't': case 'T': e.SnapSelectedOnTop(); break;
    case 'h': case 'H': e.SnapSelectedToWall(); break;
    default: break;
    }
}

// Throws away and rebuilds the visuals of every stand and wall. They are children of the edited
// objects, so they move along with them, and nothing but the look child is replaced.
void EditorScene::RefreshLooks() {
    const Palette& palette = _data.palette;
    for (LevelStand* stand : Editor().Stands()) {
        DestroyLook(_scene, stand->gameObject());
        engine::GameObject& look = _scene.CreateObject(LookName, &stand->transform());
        BuildStandVisual(look, _look);
        engine::GameObject& spool = _scene.CreateObject("Spool", &look.transform());
        spool.transform().SetLocalPosition(_data.puzzle.stand.spoolCenter);
        const SpoolVisual visual = BuildSpoolVisual(spool, _look);
        // A wild spool takes the rainbow material, and its two colour types are not used for its
        // look.
        if (stand->isWild) {
            visual.yarn->SetMaterial(*_look.rainbowMaterial);
        } else {
            visual.yarn->SetMaterial(*_look.yarnMaterial);
            engine::Material& m = visual.yarn->GetMaterial();
            m.SetColor(ColorA, palette.GetColorByColorType(stand->firstColorType));
            m.SetColor(ColorB, palette.GetColorByColorType(stand->secondColorType));
            m.SetColor(Shadow01, palette.GetColorShadowByColorType(stand->firstColorType));
            m.SetColor(Shadow02, palette.GetColorShadowByColorType(stand->secondColorType));
        }
        // As the cover test will save it: a covered spool wears its sleeve unless told not to.
        const bool free = stand->EnableToPick();
        // A free spool shows no sleeve whatever its flag says. A covered one shows it unless
        // startWithoutSleeve is set.
        visual.sleeve->SetActive(!free && !stand->startWithoutSleeve);
        // The body looks pickable whenever the sleeve is off, so a covered spool with
        // startWithoutSleeve also gets the pickable material.
        visual.body->SetSharedMaterial(free || stand->startWithoutSleeve ? _look.enableToPickMaterial
                                                                        : _look.disableToPickMaterial);
    }
    for (LevelWall* wall : Editor().Walls()) {
        DestroyLook(_scene, wall->gameObject());
        engine::GameObject& look = _scene.CreateObject(LookName, &wall->transform());
        BuildWallVisual(look, _look);
    }
}

void EditorScene::PlaceSelectionMarker() {
    engine::GameObject* object = Editor().SelectedStand()  ? &Editor().SelectedStand()->gameObject()
                                 : Editor().SelectedWall() ? &Editor().SelectedWall()->gameObject()
                                                           : nullptr;
    const engine::Collider* collider = object ? object->GetComponent<engine::Collider>() : nullptr;
    // Nothing selected, or an object without a collider, hides the marker.
    _marker->SetActive(collider != nullptr);
    if (!collider) return;
    const engine::Bounds bounds = collider->WorldBounds();
    _marker->transform().SetPosition(bounds.center);
    // Extents are half sizes, hence the doubling. The margin is added once per axis, half on each
    // side: extents of 0.5, 1, 0.5 with a margin of 0.1 give 1.1, 2.1, 1.1.
    _marker->transform().SetLocalScale(bounds.extents * 2.0f + glm::vec3(_setup.config.selection.margin));
}

// Commands answer with an empty string on success and with the error text otherwise. The handlers
// outlive this call, so the local helpers they need are captured by value. Capturing e by
// reference refers to the editor itself, which must live as long as the harness can run them.
void EditorScene::RegisterHarness(engine::Harness& harness) {
    using engine::CommandArg;
    using engine::ParsedArgs;
    LevelEditor& e = Editor();
    // Runs an editor action; the status line is the error when the action refused.
    auto result = [&e](bool ok) { return ok ? std::string() : e.Status(); };
    harness.AddCommand("editor-select", {CommandArg::Int("I")},
                       [&e, result](const ParsedArgs& args) { return result(e.SelectStand(static_cast<int>(args.Int(0)))); });
    harness.AddCommand("editor-select-wall", {CommandArg::Int("I")},
                       [&e, result](const ParsedArgs& args) { return result(e.SelectWall(static_cast<int>(args.Int(0)))); });
    // Moves stand I (or wall I) to x, y, keeping its depth.
    auto move = [&e, result](bool wall) {
        // Selects the object first, since MoveSelected acts on the selection, and leaves it
        // selected. An index that cannot be selected returns the status and moves nothing.
        return [&e, result, wall](const ParsedArgs& args) {
            const int i = static_cast<int>(args.Int(0));
            const glm::vec2 to{static_cast<float>(args.Number(1)), static_cast<float>(args.Number(2))};
            if (!(wall ? e.SelectWall(i) : e.SelectStand(i))) return e.Status();
            const float z = wall ? e.SelectedWall()->transform().Position().z : e.SelectedStand()->transform().Position().z;
            return result(e.MoveSelected({to.x, to.y, z}));
        };
    };
    // Within a float's range.
    auto coordinate = [](std::string name) {
        // The move narrows the number to a float, which is undefined for values out of range. The
        // lower limit is -FLT_MAX because FLT_MIN is the smallest positive normal value.
        return CommandArg::Number(std::move(name), -FLT_MAX, FLT_MAX).Expecting("a number");
    };
    const std::vector<CommandArg> moveArgs{CommandArg::Int("I"), coordinate("X"), coordinate("Y")};
    harness.AddCommand("editor-move", moveArgs, move(false));
    harness.AddCommand("editor-move-wall", moveArgs, move(true));
    // Registers a command without arguments from an action that tells whether it worked. Actions
    // with no result of their own return true and so report no error.
    auto plain = [&harness, result](const char* name, std::function<bool()> action) {
        harness.AddCommand(name, {}, [action, result](const ParsedArgs&) { return result(action()); });
    };
    plain("editor-delete", [&e] { return e.DeleteSelected(); });
    plain("editor-add-stand", [&e] { e.AddStand(); return true; });
    plain("editor-add-wall", [&e] { e.AddWall(); return true; });
    plain("editor-snap-top", [&e] { return e.SnapSelectedOnTop(); });
    plain("editor-snap-wall", [&e] { return e.SnapSelectedToWall(); });
    plain("editor-wild", [&e] { return e.ToggleSelectedWild(); });
    plain("editor-sleeve", [&e] { return e.ToggleSelectedSleeve(); });
    plain("editor-hand", [&e] { return e.PlaceHandAtSelected(); });
    plain("editor-load", [&e] { e.Load(); return true; });
    // A save's solve runs at once here, so the next command sees its verdict.
    plain("editor-save", [this, &e] {
        const bool saved = e.Save();
        // Saving sets the request through the Saved handler added in the constructor. Solving here
        // clears it, so Update does not solve a second time.
        if (_solveRequested) Solve();
        return saved;
    });
    plain("editor-create", [this, &e] {
        const bool created = e.Create();
        if (_solveRequested) Solve();
        return created;
    });
    plain("editor-destroy", [&e] { e.Destroy(); return true; });
    // Solves the record as the scene would save it; the verdict is in the dump (a level that
    // cannot be won is a verdict, not an error; a record or data folder that does not load is).
    harness.AddCommand("editor-solve", {}, [this](const ParsedArgs&) {
        Solve();
        return _solver->Problem().empty() ? std::string() : "Not solved: " + _solver->Problem();
    });
    // Each side is a colour number (0 to 9), a colour name, or "-" to keep it (left empty).
    auto side = [](std::string_view word, std::optional<ColorTypes>& out) {
        // Clears first, so "-" and words that are refused leave the side empty.
        out.reset();
        if (word == "-") return true;
        // Numbers here are the colour type's own values, so 1 is the second colour, whereas the
        // number key 1 sets the first. A word that is not a number is looked up as a name.
        if (const std::optional<int> number = engine::ParseNumber<int>(word)) {
            if (*number < 0 || *number >= ColorTypesSize) return false;
            out = static_cast<ColorTypes>(*number);
            return true;
        }
        out = ColorTypesFromString(word);
        return out.has_value();
    };
    // Parses the word only to accept or refuse it and drops the colour. The command parses it
    // again, which is why it can ignore what side returns.
    auto sideArg = [side](std::string name) {
        return CommandArg::Custom(std::move(name), "0 to 9, a colour name or -", [side](std::string_view word) {
            std::optional<ColorTypes> color;
            return side(word, color);
        });
    };
    harness.AddCommand("editor-color", {sideArg("FIRST"), sideArg("SECOND")}, [&e, result, side](const ParsedArgs& args) {
        std::optional<ColorTypes> first, second;
        side(args.Text(0), first);
        side(args.Text(1), second);
        return result(e.SetSelectedColors(first, second));
    });
    harness.AddCommand("editor-field", {CommandArg::Word("NAME"), CommandArg::Rest("VALUE")},
                       [&e, result](const ParsedArgs& args) { return result(e.SetField(args.Text(0), args.Text(1))); });
    harness.AddCommand("editor-floor", {CommandArg::Int("I")}, [this](const ParsedArgs& args) {
        // An index out of range is clamped without an error; the dump's floor field tells where
        // the camera ended up.
        SetFloor(static_cast<int>(args.Int(0)));
        return std::string();
    });

    harness.AddDumpSection("editor", [this](nlohmann::json& o) {
        LevelEditor& ed = Editor();
        o["file"] = ed.File().generic_string();
        o["dirty"] = ed.IsDirty();
        o["status"] = ed.Status();
        o["floor"] = _floor;
        o["selected"] = ed.SelectedStand() ? "stand" : ed.SelectedWall() ? "wall" : "none";
        o["selectedIndex"] = ed.SelectedIndex();
        nlohmann::json stands = nlohmann::json::array();
        for (const LevelStand* s : ed.Stands()) {
            const glm::vec3 p = s->transform().Position();
            stands.push_back({{"position", {p.x, p.y, p.z}},
                              {"firstColorType", static_cast<int>(s->firstColorType)},
                              {"secondColorType", static_cast<int>(s->secondColorType)},
                              {"enableToPick", s->EnableToPick()},
                              {"isWild", s->isWild},
                              {"startWithoutSleeve", s->startWithoutSleeve}});
        }
        o["stands"] = std::move(stands);
        nlohmann::json walls = nlohmann::json::array();
        for (const LevelWall* w : ed.Walls()) {
            const glm::vec3 p = w->transform().Position();
            const glm::vec3 s = w->transform().LocalScale();
            walls.push_back({{"position", {p.x, p.y, p.z}}, {"scale", {s.x, s.y, s.z}}});
        }
        o["walls"] = std::move(walls);

        const EditorSolver& solver = *_solver;
        o["verdict"] = solver.HasVerdict() ? solver.Verdict().Text() : std::string();
        // True while a solve is waiting, when the verdict fields still describe the previous one.
        o["solving"] = _solveRequested;
        nlohmann::json v = nlohmann::json::object();
        v["line"] = solver.Line();
        v["current"] = solver.IsCurrent();
        v["ofSavedFile"] = solver.OfSavedFile();
        v["problem"] = solver.Problem();
        // The keys below exist only once there is a verdict, so a reader of the dump has to check
        // for them. The four above are written in each dump.
        if (solver.HasVerdict()) {
            const LevelVerdict& verdict = solver.Verdict();
            const SolverReport& r = verdict.report;
            v["error"] = verdict.error;
            v["winnable"] = r.winnableWithChest;
            v["winnableWithoutChest"] = r.winnableWithoutChest;
            v["forgiveness"] = r.Forgiveness();
            v["playouts"] = r.playouts;
            v["shortestWin"] = r.shortestWin;
            v["longestWin"] = r.longestWin;
            v["deadEnds"] = r.deadEnds;
            v["positions"] = r.positions;
            v["complete"] = r.complete;
            v["winningLine"] = r.winningLine;
            v["replay"] = verdict.replay == LevelVerdict::Replay::Won      ? "won"
                          : verdict.replay == LevelVerdict::Replay::Failed ? "failed"
                                                                           : "not run";
            v["proven"] = verdict.Proven();
            v["seconds"] = verdict.seconds;
        }
        o["solver"] = std::move(v);
    });
}

} // namespace sk
