/*
 * Reads the running puzzle into a plain snapshot, writes that snapshot to JSON, and turns harness
 * commands into taps on a stand or the chest. The dump and the tap commands both take their stands
 * from PuzzleStands, so an index seen in a dump names the same stand in a command while the
 * scene's stands stay unchanged. World points go through the main camera to screen pixels. Taps
 * use those pixels directly, while the dump converts them to the reference layout.
 */
#include "scene/PuzzleDebug.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "puzzle/GameplayController.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"
#include "scene/GameScene.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sk {

namespace {

constexpr float ReferenceWidth = 1080.0f;
constexpr float ReferenceHeight = 1920.0f;
// The finger harness taps use, apart from the script runner's and real ones.
constexpr int HarnessFinger = 91;

// A positive z means the point lies in front of the camera. For a point behind it pixels is still
// written, so only the return value tells whether the result is usable; without a camera pixels is
// left alone.
bool ScreenPointOf(engine::Scene& scene, const glm::vec3& world, glm::vec2& pixels) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return false;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    pixels = {p.x, p.y};
    return p.z > 0.0f;
}

// Scales each axis on its own and turns y over, since pixels count from the bottom and the
// reference from the top. On a 540 by 960 screen the pixel (270, 240) becomes (540, 1440). The
// minimum of 1 avoids a division by zero when the screen has no size.
glm::vec2 ToReference(engine::Scene& scene, glm::vec2 pixels) {
    const engine::Input& input = scene.input();
    const float w = static_cast<float>(std::max(input.ScreenWidth(), 1));
    const float h = static_cast<float>(std::max(input.ScreenHeight(), 1));
    return {pixels.x * ReferenceWidth / w, (h - pixels.y) * ReferenceHeight / h};
}

// Presses the harness finger now and lifts it after this frame's update.
void TapPixels(engine::Scene& scene, glm::vec2 pixels) {
    scene.input().BeginTouch(HarnessFinger, pixels);
    // The lift is deferred because pressing and lifting in one go would leave no update in which
    // the finger is down. The point is copied and the scene is held by reference, so the scene
    // must still exist when the call runs.
    scene.tweens().DelayedCall(0.0f, [&scene, pixels] { scene.input().EndTouch(HarnessFinger, pixels); }, true);
}

} // namespace

std::vector<RollerHolder*> PuzzleStands(engine::Scene& scene) {
    std::vector<RollerHolder*> stands;
    scene.FindObjectsOfType(stands, true);
    return stands;
}

PuzzleState ReadPuzzleState(engine::Scene& scene, const GameSceneObjects& objects) {
    PuzzleState state;
    const std::vector<RollerHolder*> stands = PuzzleStands(scene);
    for (const RollerHolder* stand : stands) {
        PuzzleStandState s;
        // A stand without a spool keeps the default entry, hidden and at (0, 0), and is still
        // added, so positions in the list match PuzzleStands. A spool that is not in front of a
        // camera also keeps the zero point.
        if (const Roller* roller = stand->GetRoller()) {
            s.visible = roller->IsVisible();
            glm::vec2 pixels{0.0f};
            if (ScreenPointOf(scene, roller->transform().Position(), pixels)) s.screen = ToReference(scene, pixels);
        }
        state.stands.push_back(s);
    }
    if (const RollerManager* manager = objects.rollerManager) {
        state.lastColorType = manager->lastColorType;
        state.isEmpty = manager->isEmpty;
        state.isWildColor = manager->isWildColor;
        for (const RollerHolder* queued : manager->pickedHolderList) {
            // Translates pointers into stand indices: with stands A, B, C and a picked list of C,
            // A the queue is [2, 0]. A picked holder that is not among the stands is left out, so
            // the queue can be shorter than the picked list.
            const auto it = std::find(stands.begin(), stands.end(), queued);
            if (it != stands.end()) state.queue.push_back(static_cast<int>(it - stands.begin()));
        }
    }
    // Each controller may be missing, and its fields then keep the defaults of PuzzleState.
    state.isActive = objects.gameplayController && objects.gameplayController->IsActive();
    if (const LevelEndStateController* end = objects.levelEndStateController) {
        state.remainingRollerHolderCount = end->remainingRollerHolderCount;
        state.levelHasEnded = end->levelHasEnded;
    }
    if (objects.rollerSpawner) state.chestCount = objects.rollerSpawner->count;
    if (const KnitPlacementManager* grid = objects.knitPlacementManager) {
        state.knitIndex = grid->CurrentIndex();
        if (const KnitPlacementParent* parent = grid->GetKnitPlacementParent()) {
            std::vector<Knit*> stitches;
            parent->GetComponentsInChildren<Knit>(stitches);
            // This counts the stitches that exist under the current parent, independently of the
            // grid's index, so a dump shows when the two differ.
            state.stitchCount = static_cast<int>(stitches.size());
        }
    }
    return state;
}

void DumpPuzzle(nlohmann::json& out, engine::Scene& scene, const GameSceneObjects& objects) {
    const PuzzleState state = ReadPuzzleState(scene, objects);
    nlohmann::json& stands = out["stands"];
    // Indexing creates the key if it is absent, and anything but an array is replaced with an
    // empty one. Entries already there keep their other keys and gain the two below.
    if (!stands.is_array()) stands = nlohmann::json::array();
    for (std::size_t i = 0; i < state.stands.size(); ++i) {
        // One push is enough, since i rises by one and the array has at least i entries at this
        // point.
        if (i >= stands.size()) stands.push_back(nlohmann::json::object());
        stands[i]["visible"] = state.stands[i].visible;
        stands[i]["screen"] = {state.stands[i].screen.x, state.stands[i].screen.y};
    }
    out["lastColorType"] = std::string(ToString(state.lastColorType));
    out["isEmpty"] = state.isEmpty;
    out["isWildColor"] = state.isWildColor;
    out["isActive"] = state.isActive;
    out["queue"] = state.queue;
    out["remainingRollerHolderCount"] = state.remainingRollerHolderCount;
    out["chestCount"] = state.chestCount;
    glm::vec2 chest{0.0f};
    // The key is left out when the chest is inactive or cannot be projected, so a reader has to
    // test for it instead of expecting zeros.
    if (objects.rollerSpawner && objects.rollerSpawner->gameObject().ActiveInHierarchy() &&
        ChestScreenPoint(scene, objects, chest)) {
        chest = ToReference(scene, chest);
        out["chestScreen"] = {chest.x, chest.y};
    }
    out["knitIndex"] = state.knitIndex;
    out["stitchCount"] = state.stitchCount;
    out["levelHasEnded"] = state.levelHasEnded;
}

bool StandScreenPoint(engine::Scene& scene, int index, glm::vec2& pixels) {
    const std::vector<RollerHolder*> stands = PuzzleStands(scene);
    if (index < 0 || index >= static_cast<int>(stands.size())) return false;
    const Roller* roller = stands[static_cast<std::size_t>(index)]->GetRoller();
    // A stand whose spool is gone counts as having no point, just like an index out of range.
    return roller && ScreenPointOf(scene, roller->transform().Position(), pixels);
}

bool ChestScreenPoint(engine::Scene& scene, const GameSceneObjects& objects, glm::vec2& pixels) {
    return objects.rollerSpawner && ScreenPointOf(scene, objects.rollerSpawner->transform().Position(), pixels);
}

void RegisterPuzzleHarness(engine::Harness& harness, engine::Scene& scene, const GameSceneObjects& objects) {
    harness.AddCommand("tap-stand", {engine::CommandArg::Int("I", 0)},
                       [&scene](const engine::ParsedArgs& args) -> std::string {
                           glm::vec2 pixels{0.0f};
                           // The stand is looked up when the command runs, so the tap lands where
                           // its spool is at that moment. On failure the command answers with a
                           // text and presses nothing.
                           if (!StandScreenPoint(scene, static_cast<int>(args.Int(0)), pixels))
                               return "no stand " + args.Text(0) + " on screen";
                           TapPixels(scene, pixels);
                           return {};
                       });
    // The objects are captured by reference, so the spawner pointer is read at each call. Both
    // they and the scene must outlive the registered commands.
    harness.AddCommand("tap-chest", {}, [&scene, &objects](const engine::ParsedArgs&) -> std::string {
        glm::vec2 pixels{0.0f};
        if (!ChestScreenPoint(scene, objects, pixels)) return "no chest on screen";
        TapPixels(scene, pixels);
        return {};
    });
}

} // namespace sk
