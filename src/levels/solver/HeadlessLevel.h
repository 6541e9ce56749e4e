#pragma once

#include "game_flow/GameState.h"
#include "levels/LevelData.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sk::engine {
class FixedStepDriver;
class NullRenderDevice;
class RenderSystem;
class Scene;
}
namespace sk::platform {
class TestServices;
}

namespace sk {

class LevelSaveData;
class PlayerPrefKeys;
class RollerHolder;
struct GameContext;

// The real game, headless, playing one level record: the game scene built from the authored
// data with every service a test double, the level loaded as level 1 and play started; the
// spool bodies get a box the engine's culling sees. It has its own scene, hub and context, so
// it may run beside any other scene.
class HeadlessLevel {
public:
    // What the headless game is built from: the authored data of a data folder.
    struct Tuning {
        AuthoredData data;
        // Loads it from dataFolder (config/, levels/, ...).
        static DataResult<Tuning> Load(const std::filesystem::path& dataFolder);
    };

    HeadlessLevel(const Tuning& tuning, const LevelData& level);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    // Builds the scene, runs to the menu, starts play and waits until the game camera shows
    // the level and the spools' first cover tests have run. False (with Error()) when the
    // game does not get there.
    bool Start();
    const std::string& Error() const { return _error; }

    // Taps the screen point of stand `index` (record order) through the main camera.
    void TapStand(int index);
    // Taps the sewing chest.
    void TapChest();
    // Runs until nothing is flying or knitting, play is active again and the freed spools
    // have been unwrapped, or the level has finished; false when that takes over `seconds`.
    bool Settle(double seconds = 30.0);
    // Runs until the finish screen state is reached (or `seconds` pass).
    GameState RunToFinish(double seconds = 5.0);

    // How a line of moves went in the game.
    struct LineResult {
        GameState state = GameState::None;  // where the game ended up
        int played = 0;                     // moves the game took
        std::string problem;                // empty when every move was taken
    };
    // Plays a line (stand indices in record order, -1 for the chest) by tapping, letting each
    // move finish before the next, then waits for the finish screen.
    LineResult PlayLine(const std::vector<int>& line);

    // The stands of the record that still exist (null once destroyed), in record order.
    RollerHolder* Stand(int index) const;
    int StandCount() const { return static_cast<int>(_stands.size()); }
    GameState State() const;
    bool LevelHasEnded() const;

    engine::Scene& Scene() { return *_scene; }
    engine::RenderSystem& Render() { return *_render; }
    const GameSceneObjects& Objects() const { return _objects; }
    LevelData& Level();
    void Step(int frames);

private:
    void CompleteScene();
    void TapWorld(const glm::vec3& world);

    // First, so the services outlive the scene.
    std::unique_ptr<platform::TestServices> _services;
    AuthoredData _data;
    std::unique_ptr<PlayerPrefKeys> _prefs;
    std::unique_ptr<LevelSaveData> _levelSave;
    std::unique_ptr<GameContext> _context;
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<engine::FixedStepDriver> _driver;
    std::unique_ptr<engine::NullRenderDevice> _device;
    std::unique_ptr<engine::RenderSystem> _render;
    GameSceneObjects _objects;
    std::vector<RollerHolder*> _stands;
    std::vector<std::uint64_t> _standIds;
    std::string _error;
};

} // namespace sk
