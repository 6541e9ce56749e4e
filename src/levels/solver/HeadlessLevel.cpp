/*
 * Drives a complete game scene frame by frame with simulated touches and reads the outcome back
 * from the game's own objects. Start has to succeed first, as it fills the object pointers and the
 * stand table that the later calls use. Taps become screen touches in TapWorld, and Step advances
 * the frames and clears table entries whose stand is gone. PlayLine joins these: it taps, settles,
 * then compares the table or the chest's count with what a taken move leaves behind. The waiting
 * loops are bounded by a frame count, so a stuck game ends in a result.
 */
#include "levels/solver/HeadlessLevel.h"

#include "engine/core/FixedStepDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/CameraController.h"
#include "levels/LevelSpawner.h"
#include "levels/SpawnLevelController.h"
#include "platform/TestServices.h"
#include "puzzle/CameraMover.h"
#include "puzzle/DownWardsMover.h"
#include "puzzle/GameplayController.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Frames of the game before play: the menu, then the blend to the game camera and the first
// cover tests.
constexpr int MenuFrameLimit = 600;
constexpr double StartSeconds = 1.5;
// Frames a freed spool needs after its cover has gone (the test, then the free material).
constexpr int UnwrapFrames = 3;

// Gives the spool body renderer of a stand template a box the engine's culling can see, so
// that "rendered in view" means the same headless as on screen.
void AddSpoolBody(engine::Template& stand, const glm::vec3& size) {
    for (engine::Template& child : stand.children) {
        if (child.name != "Spool") continue;
        auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(size));
        // Appended behind the child's other component functions because it looks up a MeshRenderer
        // instead of adding one; without one it does nothing. The captured pointer lets the copies
        // of the template share one mesh.
        child.components.push_back([mesh](engine::GameObject& object) {
            if (auto* body = object.GetComponent<engine::MeshRenderer>()) body->SetMesh(mesh);
        });
    }
}

} // namespace

DataResult<HeadlessLevel::Tuning> HeadlessLevel::Tuning::Load(const std::filesystem::path& dataFolder) {
    auto data = AuthoredData::Load(dataFolder);
    if (!data.Ok()) return data.Error();
    return Tuning{std::move(data.Value())};
}

HeadlessLevel::HeadlessLevel(const Tuning& tuning, const LevelData& level)
    : _services(std::make_unique<platform::TestServices>()), _data(tuning.data) {
    // The record replaces the first level in this object's own _data, not in the caller's tuning,
    // which can serve for further levels.
    _data.levels.Levels().at(0) = level;
    // A player who has met the sewing chest: it is in the scene from the first move (until
    // its introduction the tutorial keeps it hidden).
    _services->preferences.SetInt("revealSpawner", 1);
    _prefs = std::make_unique<PlayerPrefKeys>(_services->preferences, _services->clock, _services->localization);
    _levelSave = std::make_unique<LevelSaveData>(_services->preferences);
    _context = std::make_unique<GameContext>(GameContext{_services->Services(), _data, *_prefs, *_levelSave});
    _scene = std::make_unique<engine::Scene>();
    _driver = std::make_unique<engine::FixedStepDriver>(*_scene);
    _device = std::make_unique<engine::NullRenderDevice>();
    _render = std::make_unique<engine::RenderSystem>(*_device);
}

// Clears the scene while the other members still exist. Left to member destruction, which runs in
// reverse order of declaration, the render system, device and driver would be gone before the
// scene's objects.
HeadlessLevel::~HeadlessLevel() { _scene->Clear(); }

LevelData& HeadlessLevel::Level() { return _data.levels.Levels().at(0); }

bool HeadlessLevel::Start() {
    _objects = BuildGameScene(*_scene, *_context);
    // Done before the first frame is run, so that stands made from the templates during those
    // frames have the box.
    CompleteScene();
    // The device draws nothing, but the frame still has to be built: visibility in the game comes
    // from the culling done here.
    _scene->SetRenderHook([this](engine::Scene& scene) { _render->BuildFrame(scene); });
    if (!_driver->RunUntil([this] { return State() == GameState::Menu; }, MenuFrameLimit)) {
        _error = "the game did not reach the menu (stuck in " + std::string(ToString(State())) + ")";
        return false;
    }
    _objects.gameManager->CheckConnectionAndStartGameplay();
    _driver->RunFor(StartSeconds);
    if (State() != GameState::Gameplay) {
        _error = "play did not start (state " + std::string(ToString(State())) + ")";
        return false;
    }
    // Stands add themselves in creation order, which is record order.
    const std::vector<RollerHolder*>& list = _objects.rollerManager->rollerHolderList;
    const auto& records = Level().rollerHolderDataList;
    if (list.size() != records.size()) {
        _error = "the level built " + std::to_string(list.size()) + " stands for " + std::to_string(records.size()) +
                 " records";
        return false;
    }
    // A copy, so that an index keeps meaning the same record while the game's own list shrinks
    // during play.
    _stands = list;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const glm::vec3 at = _stands[i]->GetTransform().Position();
        // Equal counts don't prove equal order, so each position is compared too. One axis off by
        // more than 0.001 is enough to fail: 0.0005 passes, 0.002 does not.
        if (glm::any(glm::greaterThan(glm::abs(at - records[i].position), glm::vec3(1e-3f)))) {
            _error = "stand " + std::to_string(i) + " is not where its record puts it";
            return false;
        }
    }
    return true;
}

void HeadlessLevel::CompleteScene() {
    // The visible box takes the size of the spool's collider.
    const glm::vec3 body = _data.puzzle.stand.spoolColliderSize;
    if (_objects.levelSpawner) AddSpoolBody(_objects.levelSpawner->standTemplate, body);
    if (_objects.rollerSpawner) AddSpoolBody(_objects.rollerSpawner->standTemplate, body);
}

GameState HeadlessLevel::State() const {
    return _objects.gameManager ? _objects.gameManager->CurrentGameState() : GameState::None;
}

bool HeadlessLevel::LevelHasEnded() const {
    return _objects.levelEndStateController && _objects.levelEndStateController->levelHasEnded;
}

// Null stands both for an index out of range and for a stand that has been destroyed.
RollerHolder* HeadlessLevel::Stand(int index) const {
    if (index < 0 || index >= StandCount()) return nullptr;
    RollerHolder* stand = _stands[static_cast<std::size_t>(index)];
    return stand;
}

void HeadlessLevel::Step(int frames) {
    // A reference, so each pass below sees the list as the latest frame left it.
    const std::vector<RollerHolder*>& list = _objects.rollerManager->rollerHolderList;
    for (int f = 0; f < frames; ++f) {
        _driver->StepFrames(1);
        // A stand leaves the list only when its object is destroyed.
        for (RollerHolder*& stand : _stands)
            if (stand && std::find(list.begin(), list.end(), stand) == list.end()) stand = nullptr;
    }
}

// Press and release get a frame each, so the input sees them as separate events, and a tap costs
// two frames. The screen point is worked out once, before the press, so camera movement in between
// doesn't turn the tap into a drag.
void HeadlessLevel::TapWorld(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::Main(*_scene);
    if (!camera) return;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    _scene->input().BeginTouch(0, {p.x, p.y});
    Step(1);
    _scene->input().EndTouch(0, {p.x, p.y});
    Step(1);
}

void HeadlessLevel::TapStand(int index) {
    const RollerHolder* stand = Stand(index);
    // Aims at the spool, not at the stand's origin. Only a touch is sent, so whether the spool is
    // picked is up to the game's input.
    if (stand && stand->GetRoller()) TapWorld(stand->GetRoller()->transform().Position());
}

void HeadlessLevel::TapChest() {
    if (_objects.rollerSpawner) TapWorld(_objects.rollerSpawner->transform().Position());
}

bool HeadlessLevel::Settle(double seconds) {
    const RollerManager& manager = *_objects.rollerManager;
    // Rounded up to whole frames: with a step of 0.02, 0.05 seconds become 3 frames.
    const auto frames = static_cast<int>(std::ceil(seconds / _driver->DeltaTime()));
    int quiet = 0;
    for (int f = 0; f < frames; ++f) {
        if (LevelHasEnded()) return true;
        const bool busy = !manager.pickedHolderList.empty() || !_objects.gameplayController->IsActive();
        // Quiet checks must follow one another; a busy one starts the count again. With
        // UnwrapFrames at 3 the fourth quiet check in a row returns true, after three quiet frames
        // have been run.
        quiet = busy ? 0 : quiet + 1;
        if (quiet > UnwrapFrames) return true;
        Step(1);
    }
    return false;
}

GameState HeadlessLevel::RunToFinish(double seconds) {
    const auto frames = static_cast<int>(std::ceil(seconds / _driver->DeltaTime()));
    for (int f = 0; f < frames; ++f) {
        const GameState state = State();
        if (state == GameState::FinishSuccess || state == GameState::FinishFail) return state;
        Step(1);
    }
    // When time runs out this is whatever state the game is in, so the caller has to compare it
    // with the finish states.
    return State();
}

HeadlessLevel::LineResult HeadlessLevel::PlayLine(const std::vector<int>& line) {
    LineResult result;
    for (const int move : line) {
        const std::string name = move < 0 ? std::string("the chest") : "stand " + std::to_string(move);
        if (LevelHasEnded()) {
            result.problem = "the level ended before move " + std::to_string(result.played + 1) + " (" + name + ")";
            break;
        }
        // Read before the tap, as the chest's move is judged by the difference: from 2 charges,
        // exactly 1 must be left after settling.
        const int charges = _objects.rollerSpawner ? _objects.rollerSpawner->count : 0;
        if (move < 0) TapChest();
        else TapStand(move);
        if (!Settle()) {
            result.problem = "move " + std::to_string(result.played + 1) + " (" + name + ") did not settle";
            break;
        }
        const bool taken = move < 0 ? (_objects.rollerSpawner && _objects.rollerSpawner->count == charges - 1)
                                    : Stand(move) == nullptr;
        if (!taken) {
            result.problem = "move " + std::to_string(result.played + 1) + " (" + name + ") was not taken";
            break;
        }
        ++result.played;
    }
    // Also reached after a problem has stopped the line, so the result carries a state along with
    // the problem and the moves played until then.
    result.state = RunToFinish();
    return result;
}

} // namespace sk
