#pragma once

#include "engine/core/Template.h"

namespace sk {

struct GameSceneBuild;
struct PuzzleConfig;
struct SceneConfig;

// The stand template: a RollerHolder with its collider, cover test and "unwrap" animator,
// and a spool (Roller, RollerColor, collider, body renderer, sleeve, two sparks).
engine::Template MakeRollerHolderTemplate(const PuzzleConfig& puzzle, const SceneConfig& scene);

// Adds the puzzle's objects to the game scene: the roller manager and the knitting spot,
// the level-end controller, the input handler, the tutorial calls and the sewing chest; and,
// in the resolve step, the references to the game flow and the stand template of the
// level builder.
void AddPuzzleObjects(GameSceneBuild& build);

} // namespace sk
