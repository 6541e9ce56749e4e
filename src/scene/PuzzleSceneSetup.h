#pragma once

#include "engine/core/Template.h"

namespace sk {

struct GameSceneBuild;
struct PuzzleConfig;
struct PuzzleLook;
struct SceneConfig;

// The stand template: a RollerHolder with its collider, cover test, "unwrap" animator and
// cradle, a spool (Roller, RollerColor, collider, body, yarn and sleeve) and two sparks. The
// look must outlive the template and its copies.
engine::Template MakeRollerHolderTemplate(const PuzzleConfig& puzzle, const SceneConfig& scene, const PuzzleLook& look);

// Adds the puzzle's objects to the game scene: the roller manager and the knitting spot,
// the level-end controller, the input handler, the tutorial calls and the sewing chest with
// its model and counter; and, in the resolve step, the references to the game flow, the
// stand template of the level builder and the chest, and the shelf on the wall templates.
void AddPuzzleObjects(GameSceneBuild& build);

} // namespace sk
