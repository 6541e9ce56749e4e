#pragma once

namespace sk::engine {
class Harness;
class Scene;
}  // namespace sk::engine

namespace sk {

struct GameContext;
struct GameSceneObjects;

// The game's debug actions for scripts and the debug keys: "start" and
// "debug next|prev|goto N|restart|clear-prefs". Made with the game scene; the harness
// commands it registers live as long as that scene.
class DebugActions {
public:
    DebugActions(engine::Scene& scene, const GameSceneObjects& game, GameContext& context)
        : _scene(scene), _game(game), _context(context) {}

    // Registers "start" and the "debug" actions on the harness.
    void Register(engine::Harness& harness);

    // The menu's start area.
    void Start();
    // Passes the level over and builds the next one.
    void Next();
    // One level back.
    void Prev();
    // To level N (1-based): in play the gameplay controller's jump (the level finishes as
    // won); with a level on screen but not in play it is renumbered and built again.
    void Goto(int level);
    // Builds the current level again.
    void Restart();
    // Deletes every stored preference.
    void ClearPrefs();

private:
    // The level labels follow game-state changes; a debug action can change the level without one.
    void RefreshLevelLabels();

    engine::Scene& _scene;
    const GameSceneObjects& _game;
    GameContext& _context;
};

}  // namespace sk
