#pragma once

#include <nlohmann/json_fwd.hpp>

namespace sk {

struct GameSceneObjects;

// Adds "quality" to the game dump: the level applied, the key light's shadows and map size,
// the game camera's far plane, the anti-aliasing asked for and the physics solver values.
void DumpQuality(nlohmann::json& game, const GameSceneObjects& objects);

} // namespace sk
