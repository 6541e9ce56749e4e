#pragma once

// Header-only: every test binary compiles tests/support/*.cpp, and only the game's link the game.

#include "engine/core/FixedStepDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameState.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "leaderboard/LeaderboardPanel.h"
#include "platform/TestServices.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace sk::testing {

// The game scene built headless from the shipped data, with every service a test double and
// a fixed-step driver. Change data, prefs or services before Build(); the scene goes before
// the context and services when the fixture is destroyed.
class GameFixture {
public:
    explicit GameFixture(const std::filesystem::path& dataFolder = "data") : services(platform::MakeTestServices()) {
        auto loaded = AuthoredData::Load(dataFolder);
        if (loaded.Ok()) {
            data = std::move(loaded.Value());
        } else {
            ADD_FAILURE() << loaded.Error().ToString();
        }
        prefs = std::make_unique<PlayerPrefKeys>(services->preferences, services->clock, services->localization);
        levelSave = std::make_unique<LevelSaveData>(services->preferences);
        context = std::make_unique<GameContext>(GameContext{services->Services(), data, *prefs, *levelSave});
        scene = std::make_unique<engine::Scene>();
        driver = std::make_unique<engine::FixedStepDriver>(*scene);
    }

    // Builds the scene (once).
    GameSceneObjects& Build() {
        if (!_built) {
            objects = BuildGameScene(*scene, *context);
            _built = true;
        }
        return objects;
    }

    // Builds and steps until the game is in Menu (fails the test after 10 s of frames).
    GameSceneObjects& BuildToMenu() {
        Build();
        const bool reached = driver->RunUntil([this] { return State() == GameState::Menu; }, 600);
        EXPECT_TRUE(reached) << "game stuck in " << ToString(State());
        return objects;
    }

    // After the won screen is left the board's climb plays: runs until the board may be left
    // (at most `frames` frames) and presses its continue button. False when it never could.
    bool LeaveBoard(int frames = 1200) {
        auto* board = scene->FindObjectOfType<LeaderboardPanel>(true);
        if (!board || !board->continueButton) return false;
        if (!driver->RunUntil([board] { return board->IsFinished(); }, frames)) return false;
        board->continueButton->onClick.Raise();
        return true;
    }

    void StepFrames(int frames) { driver->StepFrames(frames); }
    void RunFor(double seconds) { driver->RunFor(seconds); }
    GameState State() const { return objects.gameManager ? objects.gameManager->CurrentGameState() : GameState::None; }
    // The stored level number, without writing a default (0 when missing).
    int StoredLevel() const { return services->preferences.GetInt(LevelSaveData::Level, 0); }
    // Connects a test's listener to event E of the scene's hub for the fixture's lifetime.
    template <class E, class F>
    void Listen(F&& listener) {
        _connections.push_back(scene->events().Subscribe<E>(std::forward<F>(listener)));
    }

    std::unique_ptr<platform::TestServices> services;
    AuthoredData data;
    std::unique_ptr<PlayerPrefKeys> prefs;
    std::unique_ptr<LevelSaveData> levelSave;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::FixedStepDriver> driver;
    GameSceneObjects objects;

private:
    bool _built = false;
    std::vector<engine::Connection> _connections;
};

} // namespace sk::testing
