#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace sk::engine {
class Scene;
}
namespace sk::platform {
struct AnalyticsEvent;
}

namespace sk {

struct GameContext;
struct GameSceneObjects;

// Writes the game spine's state into out (an object): "gameState" (the state's name),
// "level", "levelIndex", "levelFile", "stands" (position, first, second, enableToPick,
// isWild, sleeve), "walls" (position, scale), "cameraHeight" (the camera rig's height),
// "liveCamera" ("StartCamera" or "GameCamera"), "prefs" (the stored keys of the game flow
// that exist) and, when events are given, "analytics" (one line per event).
void DumpSpine(nlohmann::json& out, engine::Scene& scene, const GameSceneObjects& objects, GameContext& context,
               const std::vector<platform::AnalyticsEvent>* analytics = nullptr);

// Debug actions of the harness.
// "start": the menu's start area.
void DebugStart(const GameSceneObjects& objects);
// "debug next": passes the level over and builds the next one.
void DebugNextLevel(const GameSceneObjects& objects);
// "debug prev": one level back, announced as a won level (its screen's return builds it).
void DebugPrevLevel(const GameSceneObjects& objects);
// "debug goto N": the gameplay controller's jump to level N.
void DebugGotoLevel(const GameSceneObjects& objects, int level);
// "debug restart": builds the current level again.
void DebugRestartLevel(const GameSceneObjects& objects);
// "debug clear-prefs": deletes every stored preference.
void DebugClearPrefs(GameContext& context);

} // namespace sk
