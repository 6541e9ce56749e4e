/*
 * Checks the order in which game-flow events reach their listeners. One test raises the end of
 * play on a bare Scene and logs the calls in a vector. The other builds a whole game, disturbs its
 * puzzle state, restarts the level and inspects the puzzle from inside a LevelLoaded listener.
 * State read after the frame could not show whether it was ready when the event went out.
 */
#include "game_flow/GameEvents.h"

#include "engine/core/Scene.h"
#include "puzzle/GameplayController.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/RollerManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace {

TEST(GameEvents, GameplayFinishedClosesTheTutorialAfterItsListenersEvenWithNone) {
    engine::Scene scene;
    std::vector<std::string> calls;
    engine::Connection close =
        scene.events().Subscribe<events::CloseTutorial>([&](const events::CloseTutorial&) { calls.push_back("close"); });
    events::RaiseGameplayFinished(scene.events(), false);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});

    engine::Connection finished = scene.events().Subscribe<events::GameplayFinished>(
        [&](const events::GameplayFinished& e) { calls.push_back(e.isSuccessful ? "won" : "lost"); });
    events::RaiseGameplayFinished(scene.events(), true);
    // The log still holds the first raise's "close"; the second raise adds "won" and then "close",
    // which proves the order.
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "won", "close"}));
}

// Whoever listens to LevelLoaded finds the puzzle ready: the chain open with the level's
// colour, the panel's parent back in place and the start stitches laid on it.
TEST(GameEvents, LevelLoadedComesAfterTheChainAndTheKnitGridAreReady) {
    testing::GameFixture game;
    game.data.levels.Levels()[0].levelStartingColorType = ColorTypes::Purple;
    const GameSceneObjects& objects = game.BuildToMenu();
    RollerManager& chain = *objects.rollerManager;
    KnitPlacementManager& grid = *objects.knitPlacementManager;
    KnitPlacementParent& parent = *grid.GetKnitPlacementParent();
    const int startStitches = grid.GetSettings().startKnitCount;

    // Knock everything out of its level-start state.
    chain.isEmpty = true;
    chain.lastColorType = ColorTypes::Red;
    parent.GetTransform().SetLocalPosition(parent.GetTransform().LocalPosition() + glm::vec3(0.0f, 7.0f, 0.0f));
    // Read after the 7 unit shift, so the listener's inequality holds only if the reload has moved
    // the parent again.
    const glm::vec3 away = parent.GetTransform().LocalPosition();

    int loads = 0;
    game.Listen<events::LevelLoaded>([&](const events::LevelLoaded&) {
        ++loads;
        EXPECT_FALSE(chain.isEmpty);
        EXPECT_EQ(chain.lastColorType, ColorTypes::Purple);
        EXPECT_EQ(grid.CurrentIndex(), startStitches);
        EXPECT_EQ(parent.GetTransform().childCount(), startStitches);
        EXPECT_NE(parent.GetTransform().LocalPosition(), away);
    });
    objects.gameplayController->RestartLevel();
    game.StepFrames(1);
    // Without this count the test would pass even if the listener, and the checks inside it, never
    // ran.
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace sk
