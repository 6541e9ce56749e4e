#pragma once

#include "levels/ColorTypes.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace sk::engine {
class Harness;
class Scene;
}

namespace sk {

struct GameSceneObjects;
class RollerHolder;

// The puzzle's state as the harness shows it. Stands are in the order of the game dump's
// "stands" list (scene order, inactive ones included).
struct PuzzleStandState {
    bool visible = false;   // IsVisible of its spool
    glm::vec2 screen{0.0f}; // its spool in reference-layout units (1080 x 1920, y from the top)
};

struct PuzzleState {
    std::vector<PuzzleStandState> stands;
    ColorTypes lastColorType = ColorTypes::Blue;
    bool isEmpty = false;
    bool isWildColor = false;
    bool isActive = false;
    std::vector<int> queue;  // indices into stands, in knitting order
    int remainingRollerHolderCount = 0;
    int chestCount = 0;
    int knitIndex = 0;       // the knit grid's current index
    int stitchCount = 0;     // stitches on the panel
    bool levelHasEnded = false;
};

// The stands in dump order.
std::vector<RollerHolder*> PuzzleStands(engine::Scene& scene);
// Reads the puzzle's state.
PuzzleState ReadPuzzleState(engine::Scene& scene, const GameSceneObjects& objects);
// Adds the state to a game dump object: per stand "visible" and "screen" (into the existing
// "stands" entries), the keys of PuzzleState under their own names, and "chestScreen" while
// the chest is shown.
void DumpPuzzle(nlohmann::json& out, engine::Scene& scene, const GameSceneObjects& objects);
// The screen pixel point of stand `index` (dump order); false when there is none or no camera.
bool StandScreenPoint(engine::Scene& scene, int index, glm::vec2& pixels);
// The screen pixel point of the sewing chest; false without a camera.
bool ChestScreenPoint(engine::Scene& scene, const GameSceneObjects& objects, glm::vec2& pixels);
// Registers the commands "tap-stand I" and "tap-chest", which press a finger for one frame
// at that point (the dump goes into the game section through DumpPuzzle).
void RegisterPuzzleHarness(engine::Harness& harness, engine::Scene& scene, const GameSceneObjects& objects);

} // namespace sk
