#pragma once

#include "engine/core/Template.h"

namespace sk {

struct GameSceneBuild;
struct SceneConfig;

// The stand template: a LevelStand with its collider. The puzzle's stand replaces it.
engine::Template MakeStandTemplate(const SceneConfig& config);
// The wall template: a LevelWall with a unit box collider scaled by the record.
engine::Template MakeWallTemplate(const SceneConfig& config);

// Adds the level list and builder, the wall holder and the level label.
void AddLevelObjects(GameSceneBuild& build);

} // namespace sk
